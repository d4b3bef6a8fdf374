#pragma once

#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

// The help bubble of the settings popup: shown at a point, it hides by itself after kAutoHideSeconds of game time,
// on a tap behind it, or when asked. The component sits on the bubble's own object, which it shows and hides.
class SettingTipComp : public engine::Behaviour {
 public:
  // The component type with its template fields (at start-up).
  static void RegisterType();

  static constexpr float kAutoHideSeconds = 3.f;
  static constexpr float kFramePadding = 40.f;  // added to the text's preferred height

  engine::Handle<engine::Button> BgBtn;
  engine::Handle<engine::RectTransform> tipPos;
  engine::Handle<engine::Text> tip;
  engine::Handle<engine::RectTransform> frame;

  void Init();
  // (x, y): a world position.
  void ShowTip(float x, float y);
  void HideTip();
  bool IsShown() const;

 private:
  engine::Routine AutoHide();
  void StopAutoHide();

  bool m_isInit = false;
  engine::RoutineHandle m_autoHide;
};
