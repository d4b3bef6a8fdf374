#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas/image.h"

namespace engine {

// One animation a skeleton knows: its name and length in seconds.
struct SkeletonAnimationInfo {
  std::string name;
  float duration = 1.f;
};

// The skeletal-animation graphic stand-in: an animated UI graphic that draws its preview sprite (the Image it
// derives from) and keeps an animation state that code and tests read. No bones move; what matters to the app is
// which animation plays on which track, looping or not, and when a one-shot entry ends.
//   ClearTracks()                 empties every track (recorded)
//   SetAnimation(track, n, loop)  replaces the track's entry from time 0 (recorded); an unknown name warns and
//                                 changes nothing
// Entries advance in the update pass on scaled time; a one-shot entry completes at its duration and stays on its
// track as complete; a looping one wraps. On enable the starting animation is set on track 0 when the tracks are
// empty (the template's choice, as the real runtime does at creation).
class SkeletonGraphic : public Image {
 public:
  struct TrackEntry {
    std::string animation;
    bool loop = false;
    float time = 0.f;  // seconds into the animation (wrapped when looping)
    bool complete = false;
  };
  struct Call {
    enum class Kind { ClearTracks, SetAnimation };
    Kind kind = Kind::ClearTracks;
    int track = 0;
    std::string animation;
    bool loop = false;
    int64_t frame = 0;
  };

  std::string startingAnimation;
  bool startingLoop = true;
  std::vector<SkeletonAnimationInfo> animations;

  void ClearTracks();
  // False (with a warning) when the skeleton has no such animation or the track is negative.
  bool SetAnimation(int track, std::string_view name, bool loop);

  // The entry on a track, or null when the track is empty.
  const TrackEntry* GetCurrent(int track) const;
  int TrackCount() const { return static_cast<int>(tracks_.size()); }
  const std::vector<Call>& calls() const { return calls_; }
  const SkeletonAnimationInfo* FindAnimation(std::string_view name) const;

  void OnEnable() override;
  void Update() override;

 private:
  std::vector<TrackEntry> tracks_;  // an empty animation name is an empty track
  std::vector<Call> calls_;
};

}  // namespace engine
