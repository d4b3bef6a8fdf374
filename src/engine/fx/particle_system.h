#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/vector.h"
#include "engine/render/color.h"

namespace engine {

// A logical particle system: it keeps the state and timing that code observes (playing, alive, colour); a
// ParticleSprites on the same object draws its particles on a canvas. Ticks in the update pass on scaled time, or
// unscaled when asked; no allocation per tick.
class ParticleSystem : public Behaviour {
 public:
  enum class State { Stopped, Playing, Paused };
  enum class StopBehavior { StopEmitting, StopEmittingAndClear };

  float duration = 5;
  bool looping = true;
  float startDelay = 0;
  float startLifetime = 5;
  Color startColor = Color::White();
  bool playOnAwake = true;
  bool useUnscaledTime = false;
  int sortingOrder = 0;

  // Paused resumes, playing is left alone, otherwise starts over at time 0 (playCount + 1). With children:
  // every system in the subtree, depth-first, inactive ones included.
  void Play(bool withChildren = true);
  void Pause(bool withChildren = true);
  void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  // It (or a child) emits, or still has particles (less than startLifetime since emission stopped, none after
  // a clear). Frozen while paused.
  bool IsAlive(bool withChildren = true) const;

  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  bool isStopped() const { return state_ == State::Stopped; }
  bool isEmitting() const;
  State state() const { return state_; }
  float time() const { return time_; }
  int playCount() const { return play_count_; }
  // Seconds since emission ended while particles are left (0 while emitting).
  float secondsSinceEmissionEnded() const { return emission_over_ && has_particles_ ? since_emission_ : 0.f; }
  Vector3 lastPlayPosition() const { return last_play_position_; }
  Vector3 lastPlayScale() const { return last_play_scale_; }

  // The engine's hooks.
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void PlaySelf();
  void PauseSelf();
  void StopSelf(StopBehavior behavior);
  bool AliveSelf() const;
  template <class F>
  void ForSubtree(bool withChildren, F&& f);

  State state_ = State::Stopped;
  float time_ = 0;
  bool emission_over_ = true;   // emission ended (stop, or a non-looping run past its duration)
  bool has_particles_ = false;  // something was emitted and not cleared
  float since_emission_ = 0;    // seconds since emission ended
  int play_count_ = 0;
  Vector3 last_play_position_;
  Vector3 last_play_scale_{1, 1, 1};
};

// Registers ParticleSystem and Animation with the component registry (explicit start-up call).
void RegisterFxTypes();

}  // namespace engine
