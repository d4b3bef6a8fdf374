#pragma once

#include <functional>

#include "engine/canvas/image.h"
#include "engine/canvas/selectable.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/tween/tween.h"

// The watermark badge over a finished picture: it grows in, wiggles while shown and shrinks away; a tap (on the
// badge or its small close mark) asks to remove the watermark, except while it grows or shrinks.
class WaterMarkPanel : public engine::Behaviour {
 public:
  static constexpr float kTweenTime = 0.2f;

  engine::Handle<engine::Button> btn;
  engine::Handle<engine::Button> btnClose;
  engine::Handle<engine::Image> img_mark;
  std::function<void()> btnHandler;

  void Init();
  void Show(bool isEffect);
  void Hide(bool isEffect);
  bool isShown() const;
  bool isPlayingAnimation() const { return m_isPlayingAnimation; }
  bool isWiggling() const { return m_seq.is_active(); }

  void OnDestroy() override;

 private:
  void OnClick();
  void PlayLoopTweener();
  void StopLoopTweener();

  bool m_isPlayingAnimation = false;
  bool m_isInit = false;
  engine::Tween m_seq;
  engine::Tween m_scaleTween;
};
