/*
 * Turns touch, pointer and wheel input into the position and scale of the picture root. LateUpdate
 * runs the pinch first, then the wheel, then the single-pointer recogniser, so a pinch found in
 * this frame already cancels a drag or a fling. Update carries a fling on and keeps the reset
 * button in step with the scale. Scale changes pass through ApplyScale, which publishes them, and
 * gesture moves end in ClampPosition. Start records the initial pose that the focus and reset
 * glides calculate from.
 */
#include "paint/session/LV_DrawDragMgr.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/GameUtil.h"
#include "engine/canvas/event_system.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/shader.h"
#include "framework/hubs/GameResponse.h"
#include "paint/session/LV_DrawCameraMgr.h"
#include "paint/session/LV_DrawMgr.h"

using engine::Vector2;
using engine::Vector3;

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// The lower bound wins when the two cross.
float ClampLowWins(float v, float lo, float hi) { return std::max(lo, std::min(v, hi)); }
}  // namespace

// A small factor zooms in far: 0 gives 10, 25 gives 5.5, and 50 or more gives 1.
float LV_DrawDragMgr::FocusScaleForFactor(float factor) { return 10.0f - 9.0f * Clamp01(factor / 50.0f); }

bool LV_DrawDragMgr::IsPaintReady() const {
  LV_DrawMgr* mgr = LV_DrawMgr::InstanceNotAutoCreate();
  return mgr && mgr->CurrentState() == LV_DrawMgr::State::Ready;
}

// Converts pixels to world units at the picture's position, so that a drag in pixels can be added
// to a world position.
float LV_DrawDragMgr::WorldLength(float screenLength) const {
  const engine::Camera* camera = cameraCtrl ? cameraCtrl->paintCamera() : engine::Camera::main();
  return GameUtil::ScreenSizeToWorldSize(screenLength, camera, transform()->position());
}

void LV_DrawDragMgr::Start() {
  engine::Transform* t = transform();
  m_InitialPos = t->position();
  m_InitialScale = t->localScale();
  m_InitialLocalToWorldMatrix = t->localToWorldMatrix();
  // Starting from the current pose keeps the first ReportChange from seeing a move that never
  // happened.
  m_LastPosition = m_InitialPos;
  m_LastScale = m_InitialScale;
  m_Started = true;
  NotifyZoomParams();
}

// The tween callbacks capture this object, so neither tween may outlive it.
void LV_DrawDragMgr::OnDestroy() {
  m_FocusTween.kill(false);
  m_ResetTween.kill(false);
}

void LV_DrawDragMgr::NotifyZoomParams() {
  const float s = transform()->localScale().x;
  engine::Shader::SetGlobalVector("_PaintScaleParams", engine::Vector4{scaleMin, scaleMax, s, 0});
  GameResponse::Paint::onZoomChanged.Raise(ZoomChangedArgs{s, scaleMin, scaleMax});
}

// Only x and y of the argument count; the depth scale stays at its initial value, whatever a
// caller puts in z.
void LV_DrawDragMgr::ApplyScale(Vector3 scale) {
  transform()->SetLocalScale(Vector3{scale.x, scale.y, m_InitialScale.z});
  NotifyZoomParams();
}

// The box grows with the scale: at scale 2 the default box lets x run from -11 to 11 and y from
// -10 to 13. A new scale must therefore be applied before this call, or the old limits are used.
// An empty box switches clamping off for that picture shape.
void LV_DrawDragMgr::ClampPosition() {
  LV_DrawMgr* mgr = LV_DrawMgr::InstanceNotAutoCreate();
  const bool tall = mgr && mgr->CurrentPaintSizeType() == LV_DrawMgr::PaintSizeType::_1_2;
  const std::optional<ClampInfo>& box = tall ? clampInfo_12 : clampInfo_11;
  if (!box) return;
  const float s = transform()->localScale().x;
  Vector3 p = transform()->position();
  p.x = ClampLowWins(p.x, box->left * s, box->right * s);
  p.y = ClampLowWins(p.y, box->down * s, box->up * s);
  transform()->SetPosition(p);
}

void LV_DrawDragMgr::OnZoomMove(Vector2 delta) {
  transform()->SetPosition(transform()->position() + Vector3{WorldLength(delta.x), WorldLength(delta.y), 0});
  ClampPosition();
}

// The speed rises with the square of the zoom level. With the default limits, scale 5.5 is
// halfway, so t * t is 0.25 and the speed 0.375; a delta of 20 pixels in a frame of 1/60 s then
// adds 0.125.
void LV_DrawDragMgr::_DoScale(float delta) {
  const float s = transform()->localScale().x;
  const float t = scaleMax == scaleMin ? 0.0f : Clamp01((s - scaleMin) / (scaleMax - scaleMin));
  const float speed = scaleSpeed_Min + (scaleSpeed_Max - scaleSpeed_Min) * std::min(t * t, 1.0f);
  const float next = std::clamp(s + static_cast<float>(engine::Time::Delta()) * speed * delta, scaleMin, scaleMax);
  ApplyScale(Vector3{next, next, next});
}

void LV_DrawDragMgr::_TweenFocusWithScale(Vector3 localFocusPos, float focusScale, std::function<void()> onFinish) {
  // The point is mapped with the initial matrix, so the target does not depend on the present pan
  // or zoom. With an initial scale of 1 the offset brings the point to the world origin in x and
  // y: from an initial position of 0, a point at (1, 2) and scale 3 give the target (-3, -6). The
  // clamp may stop the picture short of it.
  const Vector3 w = m_InitialLocalToWorldMatrix.MultiplyPoint3x4(localFocusPos);
  const Vector3 targetPos{(m_InitialPos.x - w.x) * focusScale, (m_InitialPos.y - w.y) * focusScale,
                          m_InitialPos.z - w.z};
  const Vector3 targetScale{focusScale, focusScale, focusScale};
  const Vector3 startPos = transform()->position();
  const Vector3 startScale = transform()->localScale();
  m_IsFocusTweening = true;
  // Getter and setter are separate lambdas, so the progress value is shared between them and lives
  // as long as they do.
  auto t = std::make_shared<float>(0.0f);
  m_FocusTween =
      engine::TweenManager::to<float>([t] { return *t; },
                                      [this, t, startPos, targetPos, startScale, targetScale](const float& v) {
                                        *t = v;
                                        const float k = Clamp01(v);
                                        transform()->SetPosition(startPos + (targetPos - startPos) * k);
                                        ApplyScale(startScale + (targetScale - startScale) * k);
                                        ClampPosition();
                                      },
                                      1.0f, 0.5f);
  m_FocusTween.set_ease(engine::Ease::Linear);
  m_FocusTween.on_complete([this, onFinish] {
    // The flag and the handle are cleared before the callback, which may start another glide;
    // clearing them afterwards would wipe out the new one's state.
    m_IsFocusTweening = false;
    m_FocusTween = {};
    if (onFinish) onFinish();
  });
}

void LV_DrawDragMgr::TweenFocusWithFactor(Vector3 localFocusPos, float factor, std::function<void()> onFinish) {
  _TweenFocusWithScale(localFocusPos, FocusScaleForFactor(factor), std::move(onFinish));
}

void LV_DrawDragMgr::_DoAutoScale(Vector2 screenPos) {
  if (m_IsFocusTweening) return;
  LV_DrawMgr* mgr = LV_DrawMgr::InstanceNotAutoCreate();
  if (!mgr) return;
  const Vector3 world = mgr->ScreenPosToWorldPos(screenPos);
  _TweenFocusWithScale(mgr->transform()->InverseTransformPoint(world), autoZoomScale, nullptr);
}

void LV_DrawDragMgr::TweenResetView(std::function<void()> onFinish) {
  // The button is hidden at once, while the scale may still be above the threshold. Update skips
  // the button check during this glide, otherwise it would show the button again on the next
  // frame.
  _CallShowResetViewButtonEvent(false);
  const Vector3 startPos = transform()->position();
  const Vector3 startScale = transform()->localScale();
  m_IsResetTweening = true;
  auto t = std::make_shared<float>(0.0f);
  m_ResetTween = engine::TweenManager::to<float>([t] { return *t; },
                                                 [this, t, startPos, startScale](const float& v) {
                                                   *t = v;
                                                   const float k = Clamp01(v);
                                                   ApplyScale(startScale + (m_InitialScale - startScale) * k);
                                                   transform()->SetPosition(startPos + (m_InitialPos - startPos) * k);
                                                 },
                                                 1.0f, 0.4f);
  m_ResetTween.on_complete([this, onFinish] {
    m_IsResetTweening = false;
    m_ResetTween = {};
    if (onFinish) onFinish();
  });
}

void LV_DrawDragMgr::TweenFinish(std::function<void()> onFinish) {
  m_IsFinishTweening = true;
  TweenResetView([this, onFinish] {
    m_IsFinishTweening = false;
    if (onFinish) onFinish();
  });
}

void LV_DrawDragMgr::DoReset() {
  m_FocusTween.kill(false);
  m_ResetTween.kill(false);
  m_FocusTween = {};
  m_ResetTween = {};
  // These flags are otherwise cleared when a glide completes, so a reset that kills the tweens has
  // to clear them itself; a focus flag left set would block the fling and the wheel.
  m_IsFocusTweening = m_IsFinishTweening = m_IsResetTweening = false;
  m_IsResetViewButtonShow = false;
  m_Move = false;
  m_IsDown = false;
  // Before Start no initial pose is recorded, and restoring it would move the picture to the zero
  // position.
  if (!m_Started) return;
  transform()->SetPosition(m_InitialPos);
  ApplyScale(m_InitialScale);
}

void LV_DrawDragMgr::_OnPressUp(Vector2 screenPos) {
  if (onPressUp) onPressUp(screenPos);
}

void LV_DrawDragMgr::_CallShowResetViewButtonEvent(bool show) {
  m_IsResetViewButtonShow = show;
  GameResponse::Paint::onNeedShowOrHideResetViewButton.Raise(NeedShowOrHideResetViewButtonArgs{show});
}

// The event is raised only when the threshold is crossed, not on every frame: with a threshold of
// 3, scale 3 shows the button and anything below hides it.
void LV_DrawDragMgr::CheckResetViewButton() {
  const float s = transform()->localScale().x;
  if (s >= resetViewButtonInfo.scaleThreshold && !m_IsResetViewButtonShow) _CallShowResetViewButtonEvent(true);
  else if (s < resetViewButtonInfo.scaleThreshold && m_IsResetViewButtonShow) _CallShowResetViewButtonEvent(false);
}

void LV_DrawDragMgr::Update() {
  // A glide sets the position itself, so a fling still running is dropped instead of competing
  // with it.
  if (m_IsFocusTweening || m_IsResetTweening) {
    m_Move = false;
  } else if (m_Move) {
    const float dt = static_cast<float>(engine::Time::Delta());
    transform()->SetPosition(transform()->position() + m_MoveDir * (m_MoveSpeed * dt));
    ClampPosition();
    // The speed falls linearly: with a damping of 20, a fling starting at 10 units a second ends
    // after about half a second.
    m_MoveSpeed -= moveInfo.moveDamping * dt;
    if (m_MoveSpeed < 0.001f) m_Move = false;
  }
  if (IsPaintReady() && !m_IsResetTweening) CheckResetViewButton();
}

void LV_DrawDragMgr::Recognise(const PointerFrame& frame) {
  // Returns before ReportChange, so onAfterUpdate is not called while the manager is not ready.
  if (!IsPaintReady()) {
    m_IsDown = false;
    return;
  }
  if (m_IsZooming || frame.touchCount > 1) {
    // A second finger drops the press for good: the finger that remains after a pinch neither pans
    // nor taps until it is pressed again.
    m_IsDown = false;
    m_Move = false;
  } else {
    // A press that begins on the UI is not taken, so its later moves and its release do nothing
    // here. An accepted press also stops a running fling.
    if (frame.down && !frame.overUI) {
      m_IsDown = true;
      m_LastPos = m_DownStartPos = frame.position;
      m_DownStartTime = static_cast<float>(engine::Time::Game());
      m_Move = false;
    }
    if (m_IsDown) {
      if (frame.up) {
        m_IsDown = false;
        const Vector3 release{WorldLength(frame.position.x - m_DownStartPos.x),
                              WorldLength(frame.position.y - m_DownStartPos.y), 0};
        // Measured straight from press to release, so a finger that wanders and comes back within
        // 50 pixels still taps.
        const float distance = Vector2::Distance(frame.position, m_DownStartPos);
        if (distance < kTapPixels) {
          _OnPressUp(frame.position);
        } else {
          const float held = static_cast<float>(engine::Time::Game()) - m_DownStartTime;
          if (held < kFlingSeconds && release.SqrMagnitude() > 0) {
            // The average speed of the whole swipe: 1.5 world units in 0.1 s give 15 units a
            // second, cut to maxMoveSpeed. The lower bound on the time prevents a division by
            // zero.
            m_MoveSpeed = std::min(moveInfo.maxMoveSpeed, WorldLength(distance) / std::max(held, 0.001f));
            m_MoveDir = release.Magnitude() <= 0.00001f ? Vector3{} : release.Normalized();
            m_Move = true;
          }
        }
      } else {
        const Vector2 d{frame.position.x - m_LastPos.x, frame.position.y - m_LastPos.y};
        // The last position advances only when a move is applied, so slow drags add up instead of
        // getting lost. At 0.4 pixels a frame the first frame gives 0.16 and is skipped; the
        // second gives 0.64 and moves the picture by 0.8 pixels.
        if (d.SqrMagnitude() > kDragSquaredPixels) {
          OnZoomMove(d);
          m_LastPos = frame.position;
        }
      }
    }
  }
  ReportChange();
}

namespace {
bool IsLive(const engine::Touch& t) {
  return t.phase == engine::TouchPhase::Began || t.phase == engine::TouchPhase::Moved ||
         t.phase == engine::TouchPhase::Stationary;
}
bool IsTouchOnUI(const engine::Touch& t) { return engine::EventSystem::current().is_pointer_over_ui(t.finger_id); }
}  // namespace

void LV_DrawDragMgr::CheckZoom(const std::vector<engine::Touch>& touches) {
  if (touches.size() != 2 || !IsLive(touches[0]) || !IsLive(touches[1])) {
    m_IsZooming = false;
    return;
  }
  const engine::Touch& t0 = touches[0];
  const engine::Touch& t1 = touches[1];
  const Vector2 p0 = t0.position, p1 = t1.position;
  const bool began0 = t0.phase == engine::TouchPhase::Began && !IsTouchOnUI(t0);
  const bool began1 = t1.phase == engine::TouchPhase::Began && !IsTouchOnUI(t1);
  // A pinch starts only in a frame where one of the two fingers lands off the UI; the other may
  // have been down already. Two fingers that both landed on the UI never get past the next branch.
  if (began0 || began1) {
    m_LastDelta = Vector2{p0.x - p1.x, p0.y - p1.y};
    m_LastCenter = Vector2{(p0.x + p1.x) / 2, (p0.y + p1.y) / 2};
    OnZoomStart(p0, p1);
    m_IsZooming = true;
  } else if (!m_IsZooming) {
    return;
  }
  if (t0.phase != engine::TouchPhase::Moved && t1.phase != engine::TouchPhase::Moved) return;
  const Vector2 c{(p0.x + p1.x) / 2, (p0.y + p1.y) / 2};
  if (c.x != m_LastCenter.x || c.y != m_LastCenter.y) {
    OnZoomMove(Vector2{c.x - m_LastCenter.x, c.y - m_LastCenter.y});
    // The pivot is taken again at the new midpoint. With the old one, OnZoom below would pull the
    // picture back and undo the pan.
    OnZoomStart(p0, p1);
  }
  const float dist = Vector2::Distance(p0, p1);
  const float lastDist = m_LastDelta.Magnitude();
  // The change of distance in pixels is the zoom delta: fingers going from 200 to 230 apart give
  // +30 and enlarge the picture.
  if (std::fabs(dist - lastDist) > 1e-5f) OnZoom(dist - lastDist);
  m_LastDelta = Vector2{p0.x - p1.x, p0.y - p1.y};
  m_LastCenter = c;
}

void LV_DrawDragMgr::OnZoomStart(Vector2 p1, Vector2 p2) {
  const engine::Camera* camera = cameraCtrl ? cameraCtrl->paintCamera() : engine::Camera::main();
  if (!camera) return;
  // The conversion needs the distance from the camera to the picture, so that the pivot lies in
  // the picture's plane.
  const float depth = transform()->position().z - camera->transform()->position().z;
  m_ZoomStartPivotWorldPos = camera->ScreenToWorldPoint(Vector3{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2, depth});
  // The same point is kept in the picture's own space; after a scale change, the gap between it
  // and the world pivot is the shift that is needed.
  m_ZoomStartPivotLocalPos = transform()->InverseTransformPoint(m_ZoomStartPivotWorldPos);
}

void LV_DrawDragMgr::OnZoom(float delta) {
  _DoScale(delta);
  // The picture point under the fingers stays there while the scale changes.
  transform()->SetPosition(transform()->position() +
                           (m_ZoomStartPivotWorldPos - transform()->TransformPoint(m_ZoomStartPivotLocalPos)));
  ClampPosition();
}

void LV_DrawDragMgr::WheelZoom(Vector2 screenPos, float notches) {
  if (!IsPaintReady() || m_IsZooming || m_IsFocusTweening || m_IsResetTweening || notches == 0.f) return;
  OnZoomStart(screenPos, screenPos);
  const float s = transform()->localScale().x;
  // Steps multiply, so a notch forward and a notch back cancel out unless a limit was reached. Two
  // notches at scale 2 give about 2.645.
  const float next = std::clamp(s * std::pow(kWheelStep, notches), scaleMin, scaleMax);
  ApplyScale(Vector3{next, next, next});
  // Must follow the new scale, which TransformPoint uses. With the picture at 0 and the pointer at
  // x = 2, one notch from scale 1 moves that point to 2.3, so the picture shifts by -0.3.
  transform()->SetPosition(transform()->position() +
                           (m_ZoomStartPivotWorldPos - transform()->TransformPoint(m_ZoomStartPivotLocalPos)));
  ClampPosition();
}

void LV_DrawDragMgr::ReportChange() {
  const Vector3 p = transform()->position();
  const Vector3 s = transform()->localScale();
  // Compared with the last reported pose, not the previous frame, so a very slow drift is still
  // reported once it adds up to 0.00001 units.
  const bool changed = (p - m_LastPosition).SqrMagnitude() >= 1e-10f || (s - m_LastScale).SqrMagnitude() >= 1e-10f;
  if (changed) {
    m_LastPosition = p;
    m_LastScale = s;
  }
  if (onAfterUpdate) onAfterUpdate(changed);
}

void LV_DrawDragMgr::LateUpdate() {
  const engine::Input& input = engine::Input::instance();
  if (IsPaintReady()) {
    // Runs before the wheel test and Recognise because both read m_IsZooming and need this frame's
    // value.
    CheckZoom(input.touches());
    // A plain wheel off the UI zooms the picture (Ctrl+wheel arrives as a pinch); over the UI it scrolls the UI.
    if (const auto cursor = input.cursor(); cursor && input.wheel().y != 0.f && !m_IsZooming) {
      std::vector<engine::RaycastResult> hits;
      engine::EventSystem::current().raycast_all(*cursor, hits);
      if (hits.empty()) WheelZoom(*cursor, input.wheel().y);
    }
  } else {
    m_IsZooming = false;
  }
  PointerFrame frame;
  frame.touchCount = input.touch_count();
  if (const engine::Touch* primary = input.primary()) {
    frame.position = primary->position;
    frame.down = primary->phase == engine::TouchPhase::Began;
    frame.up = primary->phase == engine::TouchPhase::Ended || primary->phase == engine::TouchPhase::Canceled;
    // Looked up only on the press, the one frame in which Recognise reads it.
    if (frame.down) frame.overUI = engine::EventSystem::current().is_pointer_over_ui(0);
  }
  Recognise(frame);
}
