#pragma once

#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/tween/tween.h"
#include "paint_ui/tools/BaseGameTool.h"

// The timed offer button: it pops in layer by layer with its button disabled, pulses its icon while shown, fills
// its ring as the countdown runs and shrinks away on exit.
class PaintViewTool_Third : public BaseGameTool {
 public:
  static constexpr float kEnterDuration = 1.45f;
  static constexpr float kExitDuration = 0.4f;

  engine::Handle<engine::RectTransform> shadow, bg, icon, icon_ad;
  engine::Handle<engine::Image> new_fillAmount;

  void EnterAnimation(std::function<void()> onFinish) override;
  void ExitAnimation(std::function<void()> onFinish) override;
  void ResetTimer() override;

  void PlayLoopAnimation();
  void KillLoopAnimation();
  bool isLooping() const { return m_seq_icon.is_active(); }

 protected:
  void OnBeforeHide() override;
  void OnTimerUpdate(float timer, float duration) override;

 private:
  void SetButtonEnabled(bool on);
  void KillShowTweens();

  engine::Tween m_seq_icon;
  engine::Tween m_seq_show;
};

// The hint offer of the paint screen.
class GetHintTool_Third : public PaintViewTool_Third {};

// The same tool for a bucket offer; no screen of this version shows one.
class GetBucketTool_Third : public PaintViewTool_Third {};
