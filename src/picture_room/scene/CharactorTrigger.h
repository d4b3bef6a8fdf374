#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/scoped_connection.h"
#include "engine/physics/collider.h"

// The walker's reach: reports the frame or wall it faces to the room manager. Facing is tested once, when the
// trigger enters the object's box: the angle between the object's up axis (out of its wall) and the walker's forward
// must be 90 degrees or more. While a frame is faced walls are not reported, and while either is, frames are not.
class CharactorTrigger : public engine::Behaviour, public engine::TriggerListener {
 public:
  static constexpr const char* kTriggerLayer = "PicBoxTrigger";
  static constexpr float kFacingDegrees = 90.f;

  bool isHangTriggering = false;
  bool isWallTriggering = false;

  void Awake() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  // Degrees between the object's up axis and the walker's forward.
  float AngleTo(const engine::Transform& object) const;

 private:
  std::vector<engine::ScopedConnection> m_connections;
};
