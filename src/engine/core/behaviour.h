#pragma once

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {

// A component with `enabled` and the life-cycle hooks, which the engine alone calls, in this order:
//   Awake        once, when added or instantiated while active in the hierarchy, else at first activation
//                (fields and refs are bound first)
//   OnEnable     on each change to (enabled and active in the hierarchy); OnDisable on the way back
//   Start        once, in the start pass of the first frame in which it is enabled and active
//   FixedUpdate  per physics step (0.02 s scaled, at most 8 a frame, none at time scale 0)
//   Update, LateUpdate  each frame, once started, while enabled and active
//   OnGui        each frame in the GUI pass, once started, while enabled and active (draws with engine::Gui)
//   OnDisable    before OnDestroy
//   OnDestroy    once, only if Awake ran
//   OnApplicationPause(bool), OnApplicationFocus(bool), OnApplicationQuit: between frames, to enabled, active
//   behaviours
// A hook that throws is logged as an Exception and the pass goes on.
class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsEnabled() const override { return enabled_; }
  // enabled, active in the hierarchy and not destroyed.
  bool IsActiveAndEnabled() const;

  // Routines (waiting coroutines) hosted by this behaviour. Starting runs the first step inside the call; an
  // inactive host gets an error log and no step. Routines die when the object is deactivated or destroyed, or when
  // this behaviour is destroyed; disabling the behaviour does not stop them.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnGui() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  bool HasAwoken() const { return awoken_; }
  bool HasStarted() const { return started_; }

 protected:
  Behaviour() = default;

 private:
  friend class World;
  friend class RoutineRunner;

  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable ran and OnDisable has not
  bool destroy_hooked_ = false;
  int routine_count_ = 0;
  size_t order_index_ = 0;
};

}  // namespace engine
