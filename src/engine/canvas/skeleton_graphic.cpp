/*
 * Keeps a list of animation tracks and advances their clocks, without posing anything.
 * SetAnimation fills a track after checking the name against the known animations, Update moves
 * each running entry forward, and GetCurrent exposes the result. ClearTracks and each successful
 * SetAnimation are also logged with the frame number, in a list that drops its oldest record when
 * full.
 */
#include "engine/canvas/skeleton_graphic.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace engine {

namespace {

// Keeps the record of calls bounded on an object that lives for the whole run.
constexpr size_t kKeptCalls = 256;

}  // namespace

const SkeletonAnimationInfo* SkeletonGraphic::FindAnimation(std::string_view name) const {
  for (const SkeletonAnimationInfo& a : animations) {
    if (a.name == name) return &a;
  }
  return nullptr;
}

void SkeletonGraphic::ClearTracks() {
  tracks_.clear();
  if (calls_.size() >= kKeptCalls) calls_.erase(calls_.begin());
  calls_.push_back(Call{Call::Kind::ClearTracks, 0, "", false, Time::Frame()});
}

bool SkeletonGraphic::SetAnimation(int track, std::string_view name, bool loop) {
  if (track < 0 || !FindAnimation(name)) {
    WriteLog(LogType::Warning, "skeleton '" + (sceneObject() ? sceneObject()->name() : std::string()) +
                                   "' has no animation '" + std::string(name) + "' for track " + std::to_string(track));
    return false;
  }
  // Skipped tracks become entries with an empty name: setting track 2 first creates three entries,
  // and GetCurrent gives null for 0 and 1.
  if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<size_t>(track) + 1);
  tracks_[static_cast<size_t>(track)] = TrackEntry{std::string(name), loop, 0.f, false};
  if (calls_.size() >= kKeptCalls) calls_.erase(calls_.begin());
  calls_.push_back(Call{Call::Kind::SetAnimation, track, std::string(name), loop, Time::Frame()});
  return true;
}

const SkeletonGraphic::TrackEntry* SkeletonGraphic::GetCurrent(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
  const TrackEntry& e = tracks_[static_cast<size_t>(track)];
  return e.animation.empty() ? nullptr : &e;
}

void SkeletonGraphic::OnEnable() {
  Image::OnEnable();
  // Tracks survive a disable, so enabling again resumes them instead of restarting the starting
  // animation.
  if (tracks_.empty() && !startingAnimation.empty()) (void)SetAnimation(0, startingAnimation, startingLoop);
}

void SkeletonGraphic::Update() {
  const float dt = static_cast<float>(Time::Delta());
  for (TrackEntry& e : tracks_) {
    if (e.animation.empty() || e.complete) continue;
    const SkeletonAnimationInfo* info = FindAnimation(e.animation);
    const float duration = info ? info->duration : 0.f;
    e.time += dt;
    // An unknown or zero-length animation completes at once, or rests at time 0 if looping; this
    // also keeps fmod from dividing by zero.
    if (duration <= 0.f) {
      e.complete = !e.loop;
      e.time = 0.f;
    } else if (e.loop) {
      // The remainder is kept so loops do not drift: with a duration of 1, 0.9 plus a step of 0.3
      // gives 0.2.
      e.time = std::fmod(e.time, duration);
    } else if (e.time >= duration) {
      e.time = duration;
      e.complete = true;
    }
  }
}

}  // namespace engine
