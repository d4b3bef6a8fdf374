#pragma once

#include <string>
#include <string_view>

#include "engine/core/behaviour.h"

namespace engine {

// The state-machine animator, in its least form: a state played by name is only recorded (the tracks that would
// move, tint or show objects come with the full animator). The first play of a run writes one log line, so a run
// shows the missing piece; callers that need a state's look set it themselves until then.
class Animator : public Behaviour {
 public:
  // Records `state` on `layer` from `normalizedTime`; an empty name is refused (false, nothing recorded).
  bool Play(std::string_view state, int layer = 0, float normalizedTime = 0);
  const std::string& currentState() const { return current_; }
  int playCount() const { return plays_; }

  // Back to "not yet logged" (world reset).
  static void ResetLogged();

 private:
  std::string current_;
  int plays_ = 0;
};

}  // namespace engine
