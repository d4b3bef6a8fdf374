#pragma once

#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/vector.h"
#include "engine/input/input.h"

// One tracked finger's positions, as the touch callbacks receive them.
struct TouchInfo {
  engine::Vector2 currentPoint;
  engine::Vector2 previousPoint;
  bool isFirstPoint = false;  // the frame the touch began
  engine::Vector2 firstPoint;
  bool isMoved = false;  // not the first frame, and moved by more than 0.001 squared since the last frame
};

// A single-finger tracker: takes the first touch that begins (optionally not over the UI), calls onTouchBegin in
// its first frame, onTouchStay every later frame it stays, and onTouchEnd when it lifts or is cancelled. A finger
// lifted and another put down in one frame ends the first and begins the second in that same frame.
// Main thread only.
class LVTouchCheck : public engine::Behaviour {
 public:
  using TouchDelegate = std::function<void(const TouchInfo&)>;

  // The shared tracker on "[TouchDetector]", hidden from the scene hierarchy and kept across scenes; made on the
  // first call.
  static LVTouchCheck* CreateMain();
  static LVTouchCheck* main() { return _main.Get(); }

  bool ignoredOnUI = true;
  TouchDelegate onTouchBegin;
  TouchDelegate onTouchStay;
  TouchDelegate onTouchEnd;

  // False and an all-zero info when no finger is tracked.
  bool GetTouchInfo(TouchInfo& info) const;
  void CallTouchBegin_or_Stay();
  void CallTouchEnd();
  void ForceEndTouch();
  bool HasTouched() const { return m_HasTouched; }

  static bool IsTouchAvailable(const engine::Touch& touch);
  static bool IsTouchBegan(const engine::Touch& touch);
  static bool IsScreenPointInUI(engine::Vector2 point, int pointerId);
  bool IsScreenPointInTouchRange(engine::Vector2 point, int pointerId) const;

  void ResetData() { m_CurrentPos = {}; }
  void SetBeginData(engine::Vector2 point);
  void SetMoveData(engine::Vector2 point, double deltaTime);

 protected:
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void StopTracking();
  void Track();

  bool m_HasTouched = false;
  engine::Touch m_currentTouch;
  bool m_IsFirstPos = true;
  engine::Vector2 m_FirstPos, m_PreviousPos, m_CurrentPos;
  bool m_IsInCallingEnd = false;

  static inline engine::Handle<LVTouchCheck> _main;
};
