#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/scoped_connection.h"
#include "engine/core/vector.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"

#include <vector>

// The walker: turned by look input (yaw on itself, pitch on its camera, pitch held within +-90 degrees), moved only
// by translation in its own space at `moveSpeed` while the stick is held, and frozen while the room asks.
class CharactorController : public engine::Behaviour {
 public:
  static constexpr float kPitchLimit = 90.f;

  float sensitivetyX = 3.f;
  float sensitivetyY = 3.f;
  float moveSpeed = 10.f;
  engine::Handle<engine::Rigidbody> m_rigibody;
  engine::Handle<engine::Camera> m_targetCamera;
  bool isFreeze = false;
  float rotationY = 0.f;  // pitch
  float rotationX = 0.f;  // yaw

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  void OnUserRotate(float rotateX, float rotateY);
  void OnUserMove(engine::Vector3 moveDir);
  void SyncUserRoate();

 private:
  std::vector<engine::ScopedConnection> m_connections;
};
