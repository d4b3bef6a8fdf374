/*
 * Turns drags and held keys into a walking direction, and one other finger into camera rotation.
 * Drag events and keys share the same begin, follow and end steps, which store the direction;
 * Update then raises it on each frame while the stick is held. The look finger is tracked apart
 * from the stick by its id. A lock from outside stops drags, keys and looking alike, and releases
 * the stick when it begins.
 */
#include "picture_room/RoomJostick.h"

#include <string>

#include "engine/canvas/event_system.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "framework/hubs/LorviResponse.h"

void RoomJostick::Awake() {
  // The callbacks hold a handle, not a bare pointer, and do nothing once the joystick is gone.
  engine::Handle<RoomJostick> self(this);
  m_connections.push_back(LorviResponse::OnCharactorStopMove.Connect([self](bool lock) {
    if (RoomJostick* j = self.Get()) j->OnCharactorStopMove(lock);
  }));
  m_connections.push_back(LorviResponse::OnJoyMoveTutorilBegin.Connect([self] {
    if (RoomJostick* j = self.Get()) j->OnJoyMoveTutorilBegin();
  }));
  m_connections.push_back(LorviResponse::OnRoomJostickReset.Connect([self] {
    if (RoomJostick* j = self.Get()) j->OnRoomJostickReset();
  }));
}

void RoomJostick::OnDestroy() { m_connections.clear(); }

// Only the direction counts, not the distance. From a centre of (100, 100), a point at (130, 140)
// is 50 away and gives (0.6, 0.8): the knob sits at that fraction of kKnobRadius, and the walk
// direction is (0.6, 0, 0.8). A point on the centre gives zero, which avoids normalising a vector
// without length.
void RoomJostick::Follow(engine::Vector2 screen) {
  engine::Transform* base = m_JoyRoot.Get();
  const engine::Vector3 centre = base ? base->position() : transform()->position();
  const engine::Vector2 d{screen.x - centre.x, screen.y - centre.y};
  const bool zero = d.Magnitude() <= kZeroLength;
  const engine::Vector2 n = zero ? engine::Vector2{0, 0} : d.Normalized();
  if (engine::Transform* knob = m_target.Get()) knob->SetLocalPosition({n.x * kKnobRadius, n.y * kKnobRadius, 0});
  m_target_realDir = zero ? engine::Vector3{0, 0, 0} : engine::Vector3{n.x, 0, n.y};
  isTouchingJoy = true;
}

void RoomJostick::BeginHold(engine::Vector2 screen) {
  Follow(screen);
  if (isTutorialTouch) {
    // Cleared before the event is raised, so a handler that begins another hold does not raise it
    // again.
    isTutorialTouch = false;
    LorviResponse::OnJoyMoveTutorialEnd.Raise();
  }
}

void RoomJostick::EndHold() {
  m_target_realDir = {0, 0, 0};
  if (engine::Transform* knob = m_target.Get()) knob->SetLocalPosition({0, 0, 0});
  isTouchingJoy = false;
}

void RoomJostick::on_begin_drag(engine::PointerEventData& e) {
  if (isLockTouching) return;
  BeginHold(e.position);
}

void RoomJostick::on_drag(engine::PointerEventData& e) {
  if (isLockTouching) return;
  Follow(e.position);
}

void RoomJostick::on_end_drag(engine::PointerEventData&) {
  if (isLockTouching) return;
  EndHold();
}

void RoomJostick::OnCharactorStopMove(bool islock) {
  // The hold must end here because on_end_drag is ignored while locked. Forgetting the held key
  // makes one that is still down begin a new hold after the unlock.
  if (islock && !isLockTouching) {
    EndHold();
    m_keyHeld = false;
  }
  isLockTouching = islock;
}

void RoomJostick::OnRoomJostickReset() {
  isLockTouching = false;
  isTutorialTouch = false;
}

bool RoomJostick::IsOverControl(engine::Vector2 screen) const {
  std::vector<engine::RaycastResult> hits;
  engine::EventSystem::current().raycast_all(screen, hits);
  // Only the first hit decides: nothing hit, or the look surface in front, leaves the finger free
  // to look.
  if (hits.empty()) return false;
  const engine::SceneObject* top = hits.front().object.Get();
  return top && top != lookSurface.Get();
}

// The desktop's stick: a held arrow or W/A/S/D key is a drag towards that side of the base.
void RoomJostick::UpdateKeys() {
  const engine::Input& in = engine::Input::instance();
  float x = 0, y = 0;
  if (in.key(engine::Key::Left) || in.key(engine::Key::A)) x -= 1;
  if (in.key(engine::Key::Right) || in.key(engine::Key::D)) x += 1;
  if (in.key(engine::Key::Up) || in.key(engine::Key::W)) y += 1;
  if (in.key(engine::Key::Down) || in.key(engine::Key::S)) y -= 1;
  // Opposite keys cancel, so Left with Right counts as released. Up with Right gives (1, 1), which
  // Follow normalises to about 0.71 on each axis.
  const bool held = x != 0 || y != 0;
  engine::Transform* base = m_JoyRoot.Get();
  const engine::Vector3 c = base ? base->position() : transform()->position();
  const engine::Vector2 at{c.x + x * kKnobRadius, c.y + y * kKnobRadius};
  // With no key down now or before, none of these branches runs, so a finger's drag is left alone.
  if (held && !m_keyHeld) BeginHold(at);
  else if (held) Follow(at);
  else if (m_keyHeld) EndHold();
  m_keyHeld = held;
}

void RoomJostick::UpdateLook(const engine::Input& input) {
  if (input.touch_count() == 0) return;
  for (const engine::Touch& t : input.touches()) {
    // Only a touch in its first phase can take the look role, and only while no finger has it.
    if (RightTouching || t.phase != engine::TouchPhase::Began) continue;
    if (IsOverControl(t.position)) {
      engine::WriteLog(engine::LogType::Log, "RoomJostick: finger " + std::to_string(t.finger_id) +
                                                 " began over a control; it does not look");
      continue;
    }
    RightFingerID = t.finger_id;
    RightTouching = true;
  }
  if (!RightTouching) return;
  // The look finger is followed by its id: other fingers lifting never hand its role to another touch.
  const engine::Touch* look = nullptr;
  for (const engine::Touch& t : input.touches())
    if (t.finger_id == RightFingerID) look = &t;
  // The finger is gone without an end phase being seen; freeing the role lets a later touch take
  // it.
  if (!look) {
    RightTouching = false;
    engine::WriteLog(engine::LogType::Log, "找不到fingerid" + std::to_string(RightFingerID) + ",触发右手取消");
    return;
  }
  const float dt = static_cast<float>(engine::Time::Delta());
  switch (look->phase) {
    // Sets the starting point without rotating, so the view does not jump from where the last
    // finger left off.
    case engine::TouchPhase::Began: lastPointPos = look->position; break;
    case engine::TouchPhase::Moved:
      // A move of (10, 20) with dt 0.02 raises (0.2, -0.4): the vertical part is negated.
      OnUserRotate.Raise((look->position.x - lastPointPos.x) * dt, -((look->position.y - lastPointPos.y) * dt));
      lastPointPos = look->position;
      break;
    case engine::TouchPhase::Stationary: break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Canceled: RightTouching = false; break;
  }
}

void RoomJostick::Update() {
  if (isLockTouching) return;
  UpdateKeys();
  // Raised from here because a finger held still sends no drag events. Keys are read first, so a
  // press or release counts in the same frame.
  if (isTouchingJoy) OnUserMove.Raise(m_target_realDir);
  UpdateLook(engine::Input::instance());
}
