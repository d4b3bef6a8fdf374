/*
 * Turns joystick signals into the walker's motion: looking sideways turns the body, looking up or
 * down tilts its camera, and moving shifts the position directly. The two angles are kept as
 * numbers and written out whole on each look, so they must be read from the scene in Start and
 * again after anything else turns the body. Physics steps clear the velocities, so the body does
 * not drift on its own.
 */
#include "picture_room/scene/CharactorController.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "picture_room/RoomJostick.h"

void CharactorController::Awake() {
  m_rigibody = engine::Handle<engine::Rigidbody>(sceneObject()->GetComponent<engine::Rigidbody>());
  m_targetCamera = engine::Handle<engine::Camera>(sceneObject()->GetComponentInChildren<engine::Camera>(true));
  // The callbacks hold a handle instead of a bare pointer, so a signal that comes after the walker
  // is gone finds null and does nothing.
  engine::Handle<CharactorController> self(this);
  m_connections.push_back(RoomJostick::OnUserRotate.Connect([self](float x, float y) {
    if (CharactorController* c = self.Get()) c->OnUserRotate(x, y);
  }));
  m_connections.push_back(RoomJostick::OnUserMove.Connect([self](engine::Vector3 dir) {
    if (CharactorController* c = self.Get()) c->OnUserMove(dir);
  }));
}

void CharactorController::OnDestroy() { m_connections.clear(); }

void CharactorController::Start() {
  rotationX = transform()->localEulerAngles().y;
  if (engine::Camera* cam = m_targetCamera.Get()) {
    float pitch = cam->transform()->localEulerAngles().x;
    // Euler angles may come back as 0 to 360, so a camera looking 10 degrees the other way reads
    // 350 and becomes -10. Left at 350, the first look would clamp it to 90.
    if (pitch > 180.f) pitch -= 360.f;
    rotationY = pitch;
  }
}

void CharactorController::OnUserRotate(float rotateX, float rotateY) {
  if (isFreeze) return;
  rotationY += sensitivetyY * rotateY;
  rotationX += sensitivetyX * rotateX;
  transform()->SetLocalEulerAngles({0, rotationX, 0});
  // The stored angle itself is clamped, so pushing past the limit is not saved up. From 88 with an
  // input of 2 at sensitivity 3 it would reach 94 and stays at 90; the next move back acts at
  // once.
  rotationY = std::clamp(rotationY, -kPitchLimit, kPitchLimit);
  if (engine::Camera* cam = m_targetCamera.Get()) cam->transform()->SetLocalEulerAngles({rotationY, 0, 0});
}

void CharactorController::OnUserMove(engine::Vector3 moveDir) {
  if (isFreeze) return;
  // Scaling by the frame time makes speed independent of frame rate: at speed 10 a frame of 0.02
  // seconds moves 0.2 units for a full stick.
  const float step = moveSpeed * static_cast<float>(engine::Time::Delta());
  engine::Transform* t = transform();
  // In the walker's own space: the stick's up is the walker's forward.
  const engine::Vector3 world = t->rotation() * engine::Vector3{moveDir.x * step, moveDir.y * step, moveDir.z * step};
  t->SetPosition(t->position() + world);
}

void CharactorController::FixedUpdate() {
  engine::Rigidbody* body = m_rigibody.Get();
  if (!body) return;
  // Contacts can give the body speed or spin, which would carry the walker on after the stick is
  // released.
  if (body->velocity.Magnitude() > 0.f) body->velocity = {0, 0, 0};
  if (body->angularVelocity.Magnitude() > 0.f) body->angularVelocity = {0, 0, 0};
}

// Needed after something other than OnUserRotate has turned the body, as the wall unlock animation
// does; otherwise the next look would start from the old yaw and snap the view back.
void CharactorController::SyncUserRoate() { rotationX = transform()->localEulerAngles().y; }
