#pragma once

#include <array>
#include <functional>

#include "engine/core/vector.h"
#include "engine/tween/tween.h"

namespace engine {
class Graphic;
class Transform;
}  // namespace engine

// Ready-made UI animations. Each call builds a new sequence (or tween), starts it and hands back its handle, which
// callers may keep or drop. A sequence is bound to the transform it animates: destroying that object kills the
// sequence before it writes again, and its callback never runs; engine::tweens::kill(transform) stops it.
// A null transform animates nothing: the call warns and runs its callback at once, so a window waiting on it still
// finishes opening or closing. A null mask or callback is simply left out.
class LV_TweenTool {
 public:
  using Callback = std::function<void()>;

  // Popup in and out on unscaled time (they run while the game is paused). The mask fades to `bgMaskAlpha`.
  static constexpr float kDefaultMaskAlpha = 0.6f;
  static engine::Tween PopupOpen(engine::Transform* bg, Callback onComplete);
  static engine::Tween PopupOpen(engine::Transform* bg, engine::Graphic* bgMask, float bgMaskAlpha,
                                 Callback onComplete);
  static engine::Tween PopupClose(engine::Transform* bg, Callback onComplete);
  static engine::Tween PopupClose(engine::Transform* bg, engine::Graphic* bgMask, Callback onComplete);

  // The pop-with-overshoot variant most popups use, on unscaled time. The mask always ends at 0.6, whatever alpha
  // the window asks for.
  static constexpr float kPopup2MaskAlpha = 0.6f;
  static engine::Tween PopupOpen2(engine::Transform* bg, Callback onComplete);
  static engine::Tween PopupOpen2(engine::Transform* bg, engine::Graphic* bgMask, Callback onComplete);
  static engine::Tween PopupClose2(engine::Transform* bg, Callback onComplete);
  static engine::Tween PopupClose2(engine::Transform* bg, engine::Graphic* bgMask, Callback onComplete);

  // Slides across the UI canvas's width on scaled time.
  static engine::Tween ScreenRightToCenter(engine::Transform* t, Callback onFinish);
  static engine::Tween ScreenCenterToRight(engine::Transform* t, Callback onFinish);

  // Fly-to along a 5-point path in local space, on scaled time, with the caller's ease on the path leg.
  enum class FlyPathShape { Straight, ArcFromLeft, ArcFromRight };
  // The path's points: the start, three middle points by shape, the target.
  static std::array<engine::Vector3, 5> FlyPath(FlyPathShape shape, engine::Vector3 from, engine::Vector3 to);
  static engine::Tween DoLocalPathToTargetPos(engine::Transform* t, engine::Vector3 targetPos, engine::Ease ease,
                                              Callback onFinish);
  static engine::Tween DoLocalPathToTargetPos1(engine::Transform* t, engine::Vector3 targetPos, engine::Ease ease,
                                               Callback onFinish);
  static engine::Tween DoLocalPathToTargetPos2(engine::Transform* t, engine::Vector3 targetPos, engine::Ease ease,
                                               Callback onFinish);

  // Pulses the scale by `scale` and back, 0.2 s each way, on scaled time.
  static engine::Tween DoScaleEffect(engine::Transform* t, float scale, Callback onFinish);
};
