/*
 * Keeps a timer for each clip name and advances the playing ones by scaled time. Awake and every
 * lookup through state() copy the clip list into the states, so an edited clip takes effect at the
 * next such call. Play leaves just the chosen state running, and Update then applies its wrap
 * mode.
 */
#include "engine/fx/animation.h"

#include <cmath>

#include "engine/core/time.h"

namespace engine {

void Animation::SyncStates() {
  for (const AnimationClip& c : clips) {
    bool known = false;
    for (AnimationState& s : states_) {
      if (s.clip.name == c.name) {
        // Refreshes length and wrap mode while time, speed and playing carry on.
        s.clip = c;
        known = true;
      }
    }
    // Growing the vector can move the states, so pointers from earlier state() calls may dangle.
    if (!known) states_.push_back(AnimationState{c});
  }
}

AnimationState* Animation::state(std::string_view name) {
  SyncStates();
  for (AnimationState& s : states_) {
    if (s.clip.name == name) return &s;
  }
  return nullptr;
}

bool Animation::Play() { return Play(clip); }

bool Animation::Play(std::string_view name) {
  AnimationState* target = state(name);
  if (!target) return false;
  for (AnimationState& s : states_) {
    if (&s != target) {
      s.playing = false;
      s.time = 0;
    }
  }
  if (!target->playing) {
    target->playing = true;
    // A reversed clip starts at its end; from 0, a Once clip would finish on its first update.
    target->time = target->speed < 0 ? target->clip.length : 0;
  }
  return true;
}

void Animation::Stop() {
  for (AnimationState& s : states_) {
    s.playing = false;
    s.time = 0;
  }
}

bool Animation::isPlaying() const {
  for (const AnimationState& s : states_) {
    if (s.playing) return true;
  }
  return false;
}

bool Animation::IsPlaying(std::string_view name) const {
  for (const AnimationState& s : states_) {
    if (s.clip.name == name) return s.playing;
  }
  return false;
}

void Animation::Awake() { SyncStates(); }

void Animation::OnEnable() {
  if (playAutomatically && !clip.empty()) Play();
}

void Animation::Update() {
  const float dt = static_cast<float>(Time::Delta());
  for (AnimationState& s : states_) {
    if (!s.playing) continue;
    s.time += dt * s.speed;
    const float length = s.clip.length;
    switch (s.clip.wrapMode) {
      case AnimationWrapMode::Once:
        if ((s.speed > 0 && s.time >= length) || (s.speed < 0 && s.time <= 0)) {
          s.playing = false;
          s.time = 0;
        }
        break;
      case AnimationWrapMode::Loop:
        // The second fmod lifts negative time: at length 1, -0.25 becomes 0.75. Zero length would
        // give NaN.
        if (length > 0) s.time = std::fmod(std::fmod(s.time, length) + length, length);
        break;
      case AnimationWrapMode::PingPong:  // time runs on; the pose would fold it back and forth
        break;
      case AnimationWrapMode::ClampForever:
        // Holds at either end and stays playing until stopped.
        if (s.time > length) s.time = length;
        if (s.time < 0) s.time = 0;
        break;
    }
  }
}

}  // namespace engine
