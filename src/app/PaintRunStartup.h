#pragma once

#include <string>

#include "app/PaintRunOptions.h"

class AppRoot;
// The paint run's start-up, in one place: the app's composition root with what the run leaves out and adds.
namespace paint_run {

struct StartUp {
  std::string error;  // empty when started
  bool ok() const { return error.empty(); }
};

// Starts the app root headless at the phone's 1080x1920 with the run's folders and network settings, through the
// game manager without its ad start-up (whose game system would ask for the desktop window) and the sound, with the
// paint workers (task host, room finder), and waits for the data manager's start-up load. The root stops the app when
// it goes out of scope, so every way out of the run ends it the same way (quit hooks, the quit save, workers joined).
[[nodiscard]] StartUp Start(const Options& options, AppRoot& root);

}  // namespace paint_run
