#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"

namespace test_core {

// Every hook appends "<object>.<hook>" (with the tag when set) to one shared journal.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

class Recorder : public engine::Behaviour {
 public:
  std::string label;                                                // defaults to the object's name
  std::function<void(Recorder&, const std::string& hook)> on_hook;  // runs after the entry is written

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool p) override { Note(p ? "Pause(true)" : "Pause(false)"); }
  void OnApplicationFocus(bool f) override { Note(f ? "Focus(true)" : "Focus(false)"); }
  void OnApplicationQuit() override { Note("Quit"); }

 private:
  void Note(const std::string& hook) {
    Journal().push_back((label.empty() ? sceneObject()->name() : label) + "." + hook);
    if (on_hook) on_hook(*this, hook);
  }
};

}  // namespace test_core
