#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/AppRoot.h"

namespace bench_support {

// The one root of a benchmark process, never stopped (the benchmarks run to the process's end); a start stops the
// last benchmark's first.
inline void StartRoot(const AppRootOptions& options) {
  static AppRoot* root = new AppRoot;
  if (root->started()) root->Stop();
  if (!root->Start(options)) std::abort();
}

// Starts the engine headless through the app's root, with the engine and the framework only, a fresh private data
// folder of this name under the temporary folder (emptied first, so a run never reads the last run's saves) and a
// phone-sized screen. The root lives until the process ends.
inline void StartHeadlessEngine(const std::string& folderName) {
  const std::string dir = (std::filesystem::temp_directory_path() / folderName).string();
  std::filesystem::remove_all(dir);
  AppRootOptions options = AppRootOptions::EngineOnly();
  options.dataDir = dir;
  options.screenWidth = 1080;
  options.screenHeight = 1920;
  StartRoot(options);
}

}  // namespace bench_support
