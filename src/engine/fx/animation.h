#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"

namespace engine {

enum class AnimationWrapMode { Once = 0, Loop = 1, PingPong = 2, ClampForever = 3 };

// A clip of the legacy animation component: its name, length and wrap mode. (Clips drive no properties in this
// stand-in; code observes their timing.)
struct AnimationClip {
  std::string name;
  float length = 1;
  AnimationWrapMode wrapMode = AnimationWrapMode::Once;
};

// The playing state of one clip.
struct AnimationState {
  AnimationClip clip;
  float time = 0;
  float speed = 1;  // 0 pauses it (it still counts as playing)
  bool playing = false;
  float normalizedTime() const { return clip.length > 0 ? time / clip.length : 0; }
};

// The legacy clip animation. Ticks in the update pass on scaled time.
class Animation : public Behaviour {
 public:
  std::vector<AnimationClip> clips;
  std::string clip;  // the default clip's name
  bool playAutomatically = true;

  // Play(): the default clip. False without that clip; stops the others; a clip already playing keeps its
  // time.
  bool Play();
  bool Play(std::string_view name);
  // Stops and rewinds every clip.
  void Stop();
  bool isPlaying() const;
  bool IsPlaying(std::string_view name) const;
  // The state of a clip (made on first use), or null for a clip the component does not have.
  AnimationState* state(std::string_view name);

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void SyncStates();
  std::vector<AnimationState> states_;
};

}  // namespace engine
