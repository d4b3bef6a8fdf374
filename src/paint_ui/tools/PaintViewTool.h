#pragma once

#include <functional>

#include "engine/canvas/rect_transform.h"
#include "engine/tween/tween.h"
#include "paint_ui/tools/BaseGameTool.h"

// The legacy screen's timed offer tab: it slides in from the left edge, pulses its icon while it waits and shows
// the time left by a mask that shrinks from its template width to 50 units.
class PaintViewTool : public BaseGameTool {
 public:
  static constexpr float kMaskEndWidth = 50.f;
  static constexpr float kRestX = -50.f;

  engine::Handle<engine::RectTransform> mask;
  engine::Handle<engine::RectTransform> icon;

  void EnterAnimation(std::function<void()> onFinish) override;
  void ExitAnimation(std::function<void()> onFinish) override;
  void ResetTimer() override;

  void PlayLoopAnimation();
  void KillLoopAnimation();
  bool isLooping() const { return m_seq_icon.is_active(); }
  bool isSliding() const { return m_seq_slide.is_active(); }
  float originWidthMask() const { return m_originWidth_mask; }

 protected:
  void OnInit() override;
  void OnBeforeHide() override;
  void OnTimerUpdate(float timer, float duration) override;
  void OnDestroy() override;

 private:
  void SetButtonEnabled(bool on);
  void SetMaskWidth(float width);
  float OwnWidth();

  float m_originWidth_mask = 0.f;
  engine::Tween m_seq_icon;
  engine::Tween m_seq_slide;
};

// The hint offer of the legacy paint screen.
class GetHintTool : public PaintViewTool {};

// The bucket offer of the legacy paint screen.
class GetBucketTool : public PaintViewTool {};
