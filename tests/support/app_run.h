#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppRoot.h"

namespace testing_support {

// The real app root, started headless as the executable starts it (the network kept on the loopback host, fixed
// 1/60 s frames), in a folder of its own that later starts can reuse (a restart reads what the last run saved).
// The log is captured; the folder is removed at the end.
class AppRun {
 public:
  explicit AppRun(const std::string& name);
  ~AppRun();
  AppRun(const AppRun&) = delete;
  AppRun& operator=(const AppRun&) = delete;

  // The executable's options for the data folder <base>/data.
  AppRootOptions Options() const;
  [[nodiscard]] bool Start(const AppRootOptions& options);
  [[nodiscard]] bool Start() { return Start(Options()); }
  // Ends the run as a stop of the app does (quit hooks and saves unless the options left them out).
  void Stop();

  // Frames with a millisecond of real time after each (loads and fetches finish on workers), bounded.
  bool PumpUntil(const std::function<bool()>& pred, int maxFrames);
  // The start-up load done and, where the app opened its start-up window, that window gone (the main window is then
  // shown): what a player sees before the first tap.
  bool PumpUntilDataLoaded() {
    return PumpUntil([] { return DataIsLoaded() && !StartUpWindowOpen(); }, 8000);
  }
  static bool DataIsLoaded();
  static bool StartUpWindowOpen();

  std::vector<std::string> Errors() const;
  int CountLines(std::string_view substring) const;
  void ClearLines();
  const std::filesystem::path& base() const { return base_; }
  std::string DataDir() const { return (base_ / "data").string(); }
  AppRoot& root() { return root_; }

 private:
  std::filesystem::path base_;
  AppRoot root_;
  mutable std::mutex mutex_;
  std::vector<std::pair<bool, std::string>> lines_;  // (is an error, text)
};

}  // namespace testing_support
