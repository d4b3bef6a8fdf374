/*
 * Keeps the clock and life cycle of a particle system without simulating any particle. Play,
 * Pause, Stop and Clear apply a per-system step to one object or its subtree, and Update advances
 * time_ until emission ends. From then on since_emission_ counts how long the last particles have
 * flown, which decides whether the system is still alive.
 */
#include "engine/fx/particle_system.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {

template <class F>
void ParticleSystem::ForSubtree(bool withChildren, F&& f) {
  if (!withChildren) {
    f(*this);
    return;
  }
  for (ParticleSystem* ps : sceneObject()->GetComponentsInChildren<ParticleSystem>(true)) f(*ps);
}

void ParticleSystem::Play(bool withChildren) {
  ForSubtree(withChildren, [](ParticleSystem& ps) { ps.PlaySelf(); });
}
void ParticleSystem::Pause(bool withChildren) {
  ForSubtree(withChildren, [](ParticleSystem& ps) { ps.PauseSelf(); });
}
void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
  ForSubtree(withChildren, [behavior](ParticleSystem& ps) { ps.StopSelf(behavior); });
}
void ParticleSystem::Clear(bool withChildren) {
  // The clock isn't touched: a playing system past its delay sets the flag again at its next
  // Update.
  ForSubtree(withChildren, [](ParticleSystem& ps) { ps.has_particles_ = false; });
}

void ParticleSystem::PlaySelf() {
  // Resuming keeps the time and the play count; only a start from Stopped resets them.
  if (state_ == State::Paused) {
    state_ = State::Playing;
    return;
  }
  if (state_ == State::Playing) return;
  state_ = State::Playing;
  time_ = 0;
  emission_over_ = false;
  since_emission_ = 0;
  if (startDelay <= 0) has_particles_ = true;  // the first burst leaves at once
  ++play_count_;
  last_play_position_ = transform()->position();
  last_play_scale_ = transform()->lossyScale();
}

void ParticleSystem::PauseSelf() {
  if (state_ == State::Playing) state_ = State::Paused;
}

void ParticleSystem::StopSelf(StopBehavior behavior) {
  // If emission had already ended by itself, the count of seconds since then must go on; resetting
  // it would lengthen the life of the last particles.
  if (state_ != State::Stopped && !emission_over_) {
    emission_over_ = true;
    since_emission_ = 0;
  }
  state_ = State::Stopped;
  if (behavior == StopBehavior::StopEmittingAndClear) has_particles_ = false;
}

bool ParticleSystem::isEmitting() const {
  return state_ != State::Stopped && !emission_over_ && (looping || time_ < startDelay + duration);
}

bool ParticleSystem::AliveSelf() const {
  if (isEmitting()) return true;
  // With a lifetime of 5, particles left 4.9 s after emission ended still count as alive, and at 5
  // they don't.
  return has_particles_ && since_emission_ < startLifetime;
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (!withChildren) return AliveSelf();
  for (const ParticleSystem* ps : sceneObject()->GetComponentsInChildren<ParticleSystem>(true)) {
    if (ps->AliveSelf()) return true;
  }
  return false;
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() { StopSelf(StopBehavior::StopEmittingAndClear); }

void ParticleSystem::Update() {
  if (state_ == State::Paused) return;  // frozen
  const float dt = static_cast<float>(useUnscaledTime ? Time::UnscaledDelta() : Time::Delta());
  if (state_ == State::Playing) {
    time_ += dt;
    if (time_ >= startDelay) has_particles_ = true;
    if (!looping && !emission_over_ && time_ >= startDelay + duration) {
      emission_over_ = true;
      // The overshoot is kept: a duration of 5 reached at 5.02 leaves 0.02 already flown.
      // Returning here stops this tick's dt from being added a second time below.
      since_emission_ = time_ - (startDelay + duration);
      return;
    }
  }
  // A stopped system gets here too, so its remaining particles age and run out.
  if (emission_over_ && has_particles_) since_emission_ += dt;
}

}  // namespace engine
