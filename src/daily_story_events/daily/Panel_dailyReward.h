#pragma once

#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "ui/LV_AWindow.h"
#include "ui/LV_UIEventListener.h"

// The reward box over the daily tab while today's picture is hidden: it shakes over a dimmed background until
// tapped; the tap records the reward and opens the box (0.28 s), after which the window hides and the tab reveals
// today's picture.
class Panel_dailyReward : public LV_AWindow {
 public:
  static constexpr float kOpenSeconds = 0.28f;
  static constexpr float kShakeStep = 0.08f;
  static constexpr float kShakeRest = 1.12f;

  engine::Handle<engine::Image> m_backGroundImage;
  engine::Handle<engine::Image> m_boxBackGroundImage;
  engine::Handle<engine::Text> m_boxWordText;
  bool m_clickSwitch = false;
  engine::Handle<engine::SceneObject> m_rewardObj;
  engine::Handle<engine::RectTransform> m_boxLoopTrans;
  engine::Handle<engine::RectTransform> m_boxMoveTrans;
  engine::Tween m_loopSequence;

  void SetClickSwitch(bool on) { m_clickSwitch = on; }
  void SetRewardObjSwitch(bool on);
  void InitAnimation();
  void StartLoopAnimation();
  void StartClickAnimation();
  void OnImageClicked(engine::SceneObject& obj, LV_UIEventListener::Event& data);
  // True from the start of an opening until the next InitAnimation: taps meanwhile are ignored.
  bool IsOpening() const { return m_opening; }

 protected:
  void OnInitProperty(UIWindowProperty& property) override;
  void OnInit() override;
  void OnDestroyWindow() override;

 private:
  void RecordReward();
  void OnOpened();

  engine::Tween m_openSequence;
  bool m_opening = false;
};
