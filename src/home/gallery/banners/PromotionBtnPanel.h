#pragma once

#include <functional>

#include "engine/canvas/raw_image.h"
#include "engine/canvas/selectable.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/tween/tween.h"

// The gallery's small cross-promotion button: pops in and out in 0.2 s and wobbles while shown; taps during a pop
// are refused. The gallery decides when it shows and what a tap does (btnHandler).
class PromotionBtnPanel : public engine::Behaviour {
 public:
  static constexpr float kPopSeconds = 0.2f;
  // One wobble period: rotations of animateObj around z inserted at fixed times.
  struct WobbleStep {
    float start;
    float angle;
    float duration;
    engine::Ease ease;
  };
  static const WobbleStep kWobble[7];
  static constexpr float kWobblePeriod = 4.f;

  engine::Handle<engine::Button> btn;
  engine::Handle<engine::SceneObject> animateObj;
  engine::Handle<engine::RawImage> netRawImage;
  bool m_isPlayingAnimation = false;
  engine::Tween m_seq;
  std::function<void()> btnHandler;

  bool isShown() const;
  void Init();
  void Show(bool isEffect);
  void Hide(bool isEffect);
  void __OnBtnClick();
  void OnDestroy() override;

 private:
  void __PlayLoopTweener();
  void __KillLoopTweener();
  engine::Tween m_pop;
  bool m_inited = false;
};
