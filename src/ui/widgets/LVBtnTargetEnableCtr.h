#pragma once

#include <functional>

#include "engine/canvas/graphic.h"
#include "engine/canvas/text.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

class LV_UIEventListener;
namespace engine {
struct PointerEventData;
}

// A two-state toggle shown by swapping an enabled and a disabled graphic and recolouring a title.
class LVBtnTargetEnableCtr : public engine::Behaviour {
 public:
  using StateChangedDelegate = std::function<void(bool isEnable)>;
  struct TitleInfo {
    engine::Handle<engine::Text> titleLabel;
    engine::Color enableTextColor = engine::Color::White();
    engine::Color disableTextColor = engine::Color::White();
    void Apply(bool isEnable) const;
  };

  engine::Handle<engine::Graphic> enableTarget;
  engine::Handle<engine::Graphic> disableTarget;
  TitleInfo titleInfo;
  StateChangedDelegate onStateChanged;

  bool CheckClick() const { return m_CheckClick; }
  void SetCheckClick(bool v);
  bool IsTargetEnable() const { return m_IsEnable; }
  // A different value is stored and shown without raising onStateChanged.
  void SetIsTargetEnable(bool v);

  bool m_CheckClick = true;  // template value
  bool m_IsEnable = true;    // template value

  void Start() override;

 private:
  void HookClick();
  void OnClick(engine::SceneObject&, engine::PointerEventData&);
  void Refresh(bool notify);

  engine::Handle<LV_UIEventListener> m_EventListener;
  bool m_Started = false;
};
