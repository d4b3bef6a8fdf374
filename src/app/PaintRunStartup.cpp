#include "app/PaintRunStartup.h"

#include <chrono>
#include <filesystem>

#include "app/AppRoot.h"
#include "content/catalogue/DataManager.h"
#include "engine/core/frame_pump.h"

namespace paint_run {
namespace {

// The start-up load reads the package and, with a content network, waits for its answers; this bound (at least
// five minutes of frames with their pauses) only keeps a broken run from hanging.
constexpr int kStartUpFrameBound = 600'000;
constexpr std::chrono::microseconds kFramePause{500};

StartUp Failed(std::string error) {
  StartUp s;
  s.error = std::move(error);
  return s;
}

}  // namespace

StartUp Start(const Options& o, AppRoot& root) {
  std::error_code ec;
  if (!o.packageDir.empty() && !std::filesystem::is_directory(o.packageDir + "/resources", ec))
    return Failed("no app package in " + o.packageDir + " (it has no resources/ folder)");
  AppRootOptions app;
  app.dataDir = o.dataDir;
  app.packageDir = o.packageDir;
  app.screenWidth = 1080;
  app.screenHeight = 1920;
  app.applyHostSettings = [&o] { o.network.Apply(); };
  app.runLine = o.mode == Options::Mode::List ? std::string("paint --list") : "paint " + o.pictureId;
  // A run that paints by itself: no ads, no sound and no screens (the start-up window and the gallery would only
  // load thumbnails it never shows).
  app.withAdStartup = app.withSound = app.withScreens = false;
  app.withPaintWorkers = true;
  app.withDesktopSdkManager = true;
  app.verbose = o.verbose;
  // The app may be open on the same folder: its player save and this run's would overwrite each other, so the run
  // waits (bounded) until the app is closed.
  app.lockDataFolder = true;
  app.lockWaitSeconds = o.lockWaitSeconds;
  if (!root.Start(app)) return Failed("the app could not start");
  DataManager* data = DataManager::Instance();
  if (!engine::PumpFramesUntil([data] { return data->isDone(); }, kStartUpFrameBound, kFramePause))
    return Failed("the start-up load did not finish");
  StartUp s;
  return s;
}

}  // namespace paint_run
