/*
 * Forwards component calls to the owning scene object, and behaviour calls to the world and the
 * routine runner.
 */
#include "engine/core/component.h"

#include "engine/core/behaviour.h"
#include "engine/core/routine_runner.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

Transform* Component::transform() const { return object_ ? object_->transform() : nullptr; }

const std::string& Component::tag() const {
  // Static, because the caller receives a reference that must outlive this call.
  static const std::string none;
  return object_ ? object_->tag() : none;
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Stored before the world is told, so code reached from there reads the new value.
  enabled_ = enabled;
  World::OnEnabledChanged(*this);
}

bool Behaviour::IsActiveAndEnabled() const {
  // The null test must come before the calls on the scene object.
  return enabled_ && !IsPendingDestroy() && sceneObject() && !sceneObject()->IsPendingDestroy() &&
         sceneObject()->ActiveInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) { return RoutineRunner::Start(*this, std::move(routine)); }
void Behaviour::StopRoutine(RoutineHandle handle) { RoutineRunner::Stop(handle); }
void Behaviour::StopAllRoutines() { RoutineRunner::StopAllFor(*this); }

}  // namespace engine
