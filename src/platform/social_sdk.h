#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// Stand-in for the social SDK: initialisation with an init-complete and a hide-app callback, app activation and
// app events. What it is asked to send goes to the EventRecorder under "social". Callbacks run on the main thread
// on a later frame.
class SocialSdk {
 public:
  static SocialSdk& Get();

  bool IsInitialized() const;
  void Init(std::function<void()> on_init_complete, std::function<void(bool is_game_shown)> on_hide_unity);
  void ActivateApp();
  // Parameters as given (texts, numbers); an empty object is sent as no parameters.
  void LogAppEvent(std::string_view name, const nlohmann::ordered_json& parameters);

  // Knobs.
  void SetInitSucceeds(bool succeeds);
  void SetAlreadyInitialized(bool initialized);
  void SimulateHideApp(bool is_game_shown);
  void Reset();

 private:
  mutable std::mutex mutex_;
  bool initialized_ = false;
  bool init_succeeds_ = true;
  std::function<void(bool)> on_hide_;
};

}  // namespace platform
