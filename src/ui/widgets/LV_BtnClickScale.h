#pragma once

#include "engine/canvas/event_handlers.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

// Press feedback by smoothing: scales its target down while held and back up on release at `smooth` scale units a
// second (0 or less: at once).
class LV_BtnClickScale : public engine::Behaviour,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler {
 public:
  float clickDownScale = 0.95f;
  float normalScale = 1.f;
  float smooth = -1.f;
  engine::Handle<engine::Transform> scaleTar;  // its own transform when left empty
  bool scalingDown = false;
  bool scalingUp = false;

  void Start() override;
  void Update() override;
  void on_pointer_down(engine::PointerEventData& e) override;
  void on_pointer_up(engine::PointerEventData& e) override;

 private:
  // One frame towards `to`; true when it got there.
  bool Step(float to, float direction);
};
