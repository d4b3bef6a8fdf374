#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/behaviour.h"
#include "engine/core/matrix4x4.h"
#include "engine/core/vector.h"
#include "engine/input/input.h"
#include "engine/tween/tween.h"

class LV_DrawCameraMgr;

// The gesture controller of the picture: sits on the picture root and moves and scales it (the camera never
// moves), keeps it inside a clamp box, turns short releases into taps for the paint manager, runs the fling after a
// quick swipe and the focus and reset glides, and reports every zoom change. Acts only while the paint manager is
// Ready.
class LV_DrawDragMgr : public engine::Behaviour {
 public:
  struct MoveInfo {
    float moveDamping = 0;
    float maxMoveSpeed = 0;
  };
  struct ClampInfo {
    float left = -5.5f, right = 5.5f, up = 6.5f, down = -5.f;
  };
  struct ResetViewButtonInfo {
    float scaleThreshold = 3;
  };
  // One frame of pointer input as the recogniser needs it.
  struct PointerFrame {
    bool down = false;  // the primary pointer went down this frame
    bool up = false;    // ... went up this frame
    bool overUI = false;
    engine::Vector2 position;
    int touchCount = 0;
  };

  static constexpr float kTapPixels = 50;       // a release closer than this to the press is a tap
  static constexpr float kFlingSeconds = 0.2f;  // a far release held shorter than this flings
  static constexpr float kDragSquaredPixels = 0.5f;

  float scaleMin = 1, scaleMax = 10;
  float scaleSpeed_Min = 0.3f, scaleSpeed_Max = 0.6f;
  float autoZoomScale = 2;
  MoveInfo moveInfo;
  std::optional<ClampInfo> clampInfo_11 = ClampInfo{};
  std::optional<ClampInfo> clampInfo_12 = ClampInfo{};
  ResetViewButtonInfo resetViewButtonInfo;
  engine::Handle<LV_DrawCameraMgr> cameraCtrl;

  std::function<void(engine::Vector2)> onPressUp;
  std::function<void(bool)> onAfterUpdate;

  bool IsFocusTweening() const { return m_IsFocusTweening; }
  bool IsResetTweening() const { return m_IsResetTweening; }
  bool IsMoving() const { return m_Move; }

  // 10 - 9 x clamp01(factor / 50).
  static float FocusScaleForFactor(float factor);
  void TweenFocusWithFactor(engine::Vector3 localFocusPos, float factor, std::function<void()> onFinish);
  void _TweenFocusWithScale(engine::Vector3 localFocusPos, float focusScale, std::function<void()> onFinish);
  void _DoAutoScale(engine::Vector2 screenPos);
  void TweenResetView(std::function<void()> onFinish);
  void TweenFinish(std::function<void()> onFinish);
  void DoReset();
  void _OnPressUp(engine::Vector2 screenPos);
  void ApplyScale(engine::Vector3 scale);
  void NotifyZoomParams();
  void ClampPosition();
  // The pinch step on this frame's touches (exactly two live ones pinch): pivot at the start, pan with the
  // fingers' midpoint, scale by the change of their distance around the pivot.
  void CheckZoom(const std::vector<engine::Touch>& touches);
  void OnZoomStart(engine::Vector2 p1, engine::Vector2 p2);
  void OnZoomMove(engine::Vector2 delta);
  void OnZoom(float delta);
  // A mouse wheel over the picture (not over the UI): each notch scales by kWheelStep about the pointer.
  static constexpr float kWheelStep = 1.15f;
  void WheelZoom(engine::Vector2 screenPos, float notches);
  bool IsZooming() const { return m_IsZooming; }
  void _DoScale(float delta);

  // The gesture recogniser on one frame of input (LateUpdate feeds it from the engine's input).
  void Recognise(const PointerFrame& frame);

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  bool IsPaintReady() const;
  float WorldLength(float screenLength) const;
  void CheckResetViewButton();
  void _CallShowResetViewButtonEvent(bool show);
  void ReportChange();

  bool m_IsDown = false;
  engine::Vector2 m_LastPos, m_DownStartPos;
  float m_DownStartTime = 0;
  bool m_Move = false;
  float m_MoveSpeed = 0;
  engine::Vector3 m_MoveDir;
  engine::Vector3 m_InitialPos, m_InitialScale{1, 1, 1};
  engine::Matrix4x4 m_InitialLocalToWorldMatrix;
  engine::Vector3 m_LastPosition, m_LastScale;
  engine::Vector2 m_LastDelta, m_LastCenter;  // the previous pinch frame
  bool m_IsZooming = false;
  engine::Vector3 m_ZoomStartPivotWorldPos, m_ZoomStartPivotLocalPos;
  bool m_IsFocusTweening = false, m_IsResetTweening = false, m_IsFinishTweening = false;
  engine::Tween m_FocusTween, m_ResetTween;
  bool m_IsResetViewButtonShow = false;
  bool m_Started = false;
};
