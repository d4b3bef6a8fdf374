#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/vector.h"

namespace engine {

class Transform;

// One key of a track: the value at `time` seconds into the state. Number tracks (z rotation, alpha, active) read x.
struct AnimatorKey {
  float time = 0;
  Vector3 value;
};

// What a track moves on its object: local position, local scale, z rotation (degrees), the alpha of the object's
// canvas group (else of its graphic's colour), or the active flag (shown while the value is at least 0.5).
enum class AnimatorProperty { Position, Scale, RotationZ, Alpha, Active };

// One animated property of one object, named by its path below the animator's object ("" for the object itself).
// Between keys the value is linear; before the first and after the last it holds.
struct AnimatorTrack {
  std::string path;
  AnimatorProperty property = AnimatorProperty::Position;
  std::vector<AnimatorKey> keys;
  Vector3 Evaluate(float seconds) const;
};

struct AnimatorStateDef {
  std::string name;
  float length = 1;
  bool loop = false;
  std::vector<AnimatorTrack> tracks;
};

// The controller: its states and the state played when the animator wakes (none when empty).
struct AnimatorController {
  std::vector<AnimatorStateDef> states;
  std::string defaultState;
};

// The state-machine animator: states are played by name on layer 0 and show through their tracks. Play records at
// once, even while disabled; an enabled animator advances the state's normalised time by delta / length each
// update (wrapping when it loops, else holding at 1) and poses its tracks. An unknown name warns and keeps the
// state that was playing.
class Animator : public Behaviour {
 public:
  AnimatorController controller;

  // False for an empty or unknown name (the unknown one warns); true when the state now plays from
  // `normalizedTime`.
  bool Play(std::string_view state, int layer = 0, float normalizedTime = 0);
  const std::string& currentState() const { return current_; }
  float normalizedTime() const { return normalized_; }
  int playCount() const { return plays_; }
  const AnimatorStateDef* FindState(std::string_view name) const;

  void Awake() override;
  void Update() override;

 private:
  void Pose();
  void ApplyTrack(const AnimatorTrack& track, float seconds);
  std::string current_;
  const AnimatorStateDef* state_ = nullptr;
  float normalized_ = 0;
  int plays_ = 0;
};

void to_json(nlohmann::json& j, const AnimatorController& c);
void from_json(const nlohmann::json& j, AnimatorController& c);

}  // namespace engine
