#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/fx/animator.h"

// A lock wall of the room: its id (1 for the first) and the animator whose state "lock open" takes it away.
class WallPicData : public engine::Behaviour {
 public:
  static constexpr const char* kOpenState = "lock open";

  int wallID = 0;
  engine::Handle<engine::Animator> m_unlockAnimator;

  void Awake() override;
  void PlayUnLock();
  void PlayIdle() {}
};
