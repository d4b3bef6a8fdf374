/*
 * Follows one finger through the engine's touch list and reports it through three delegates. Each
 * Update first runs Track, which refreshes or ends the current touch and may pick up a new one,
 * then CallTouchBegin_or_Stay, which reports the state Track left. m_HasTouched says whether the
 * stored positions count, and m_IsFirstPos chooses between begin and stay. The end callback is
 * raised before the tracking state is cleared, so it can still read the touch.
 */
#include "framework/LVTouchCheck.h"

#include "engine/canvas/event_system.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"

LVTouchCheck* LVTouchCheck::CreateMain() {
  if (LVTouchCheck* existing = _main.Get()) return existing;
  engine::SceneObject* obj = engine::SceneObject::Create("[TouchDetector]");
  LVTouchCheck* check = obj->AddComponent<LVTouchCheck>();
  _main = check;
  obj->SetHidden(true);
  engine::SceneManager::KeepAcrossScenes(obj);
  return check;
}

bool LVTouchCheck::GetTouchInfo(TouchInfo& info) const {
  if (!m_HasTouched) {
    info = TouchInfo{};
    return false;
  }
  info.currentPoint = m_CurrentPos;
  info.previousPoint = m_PreviousPos;
  info.firstPoint = m_FirstPos;
  info.isFirstPoint = m_IsFirstPos;
  const engine::Vector2 d = m_CurrentPos - m_PreviousPos;
  // Compares squared lengths, which avoids a square root: a step of (0.03, 0.02) gives 0.0013 and
  // counts as moved, while (0.03, 0) gives 0.0009 and does not.
  info.isMoved = !m_IsFirstPos && (d.x * d.x + d.y * d.y) > 0.001f;
  return true;
}

void LVTouchCheck::CallTouchBegin_or_Stay() {
  if ((!onTouchBegin && !onTouchStay) || !m_HasTouched) return;
  TouchInfo info;
  GetTouchInfo(info);
  // Copies: a callback may replace the delegates.
  if (m_IsFirstPos) {
    if (TouchDelegate begin = onTouchBegin) begin(info);
  } else if (TouchDelegate stay = onTouchStay) {
    stay(info);
  }
}

void LVTouchCheck::CallTouchEnd() {
  if (!onTouchEnd || m_IsInCallingEnd || !m_HasTouched) return;
  // m_HasTouched is still true during the callback, so this flag is what keeps an end callback
  // that calls ForceEndTouch or CallTouchEnd from raising the end again.
  m_IsInCallingEnd = true;
  TouchInfo info;
  GetTouchInfo(info);
  TouchDelegate end = onTouchEnd;
  end(info);
  m_IsInCallingEnd = false;
}

void LVTouchCheck::ForceEndTouch() {
  if (!m_HasTouched || m_IsInCallingEnd) return;
  CallTouchEnd();
  StopTracking();
}

bool LVTouchCheck::IsTouchAvailable(const engine::Touch& touch) {
  return touch.phase == engine::TouchPhase::Began || touch.phase == engine::TouchPhase::Moved ||
         touch.phase == engine::TouchPhase::Stationary;
}

bool LVTouchCheck::IsTouchBegan(const engine::Touch& touch) { return touch.phase == engine::TouchPhase::Began; }

bool LVTouchCheck::IsScreenPointInUI(engine::Vector2 /*point*/, int pointerId) {
  return engine::EventSystem::current().is_pointer_over_ui(pointerId);
}

bool LVTouchCheck::IsScreenPointInTouchRange(engine::Vector2 point, int pointerId) const {
  return !(ignoredOnUI && IsScreenPointInUI(point, pointerId));
}

void LVTouchCheck::SetBeginData(engine::Vector2 point) { m_FirstPos = m_PreviousPos = m_CurrentPos = point; }

void LVTouchCheck::SetMoveData(engine::Vector2 point, double /*deltaTime*/) {
  m_PreviousPos = m_CurrentPos;
  m_CurrentPos = point;
}

void LVTouchCheck::StopTracking() {
  m_HasTouched = false;
  ResetData();
}

void LVTouchCheck::Track() {
  const engine::Input& input = engine::Input::instance();
  if (m_HasTouched) {
    const engine::Touch* now = nullptr;
    for (const engine::Touch& t : input.touches())
      if (t.finger_id == m_currentTouch.finger_id) now = &t;
    if (!now || !IsTouchAvailable(*now)) {
      // Only the touch record is refreshed here; SetMoveData is not called, so the end callback
      // gets the positions of the last frame in which the finger was still available.
      if (now) m_currentTouch = *now;
      CallTouchEnd();
      StopTracking();
    } else {
      m_currentTouch = *now;
      m_IsFirstPos = false;
      SetMoveData(now->position, 0.0);
      return;
    }
  }
  // Reached when no finger was tracked or the tracked one has just ended.
  for (const engine::Touch& t : input.touches()) {
    // A finger that begins over the UI while ignoredOnUI is set is passed over, and sliding off
    // the UI later does not start tracking, because its phase is no longer Began.
    if (!IsTouchBegan(t) || !IsScreenPointInTouchRange(t.position, t.finger_id)) continue;
    m_HasTouched = true;
    m_currentTouch = t;
    m_IsFirstPos = true;
    SetBeginData(t.position);
    return;
  }
}

void LVTouchCheck::Update() {
  Track();
  CallTouchBegin_or_Stay();
}

void LVTouchCheck::OnDisable() { StopTracking(); }

void LVTouchCheck::OnDestroy() {
  onTouchBegin = nullptr;
  onTouchStay = nullptr;
  onTouchEnd = nullptr;
}
