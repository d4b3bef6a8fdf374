#pragma once

#include <vector>

#include "engine/canvas/event_handlers.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/selectable.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

// Mirrors a button's pressed and normal tints onto every graphic under it (its own target graphic excepted, and
// minus the excluded ones), so a button made of several images darkens as one.
class LVBtnClickStateSync : public engine::Behaviour,
                            public engine::IPointerDownHandler,
                            public engine::IPointerUpHandler {
 public:
  std::vector<engine::Handle<engine::Graphic>> m_ExcludeGraphics;  // set on the template

  const std::vector<engine::Handle<engine::Graphic>>& allGraphics() const { return m_AllGraphics; }

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void on_pointer_down(engine::PointerEventData& e) override;
  void on_pointer_up(engine::PointerEventData& e) override;

 private:
  void Apply(bool pressed, bool instant);

  engine::Handle<engine::Button> m_TargetButton;
  std::vector<engine::Handle<engine::Graphic>> m_AllGraphics;
};
