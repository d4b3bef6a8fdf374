/*
 * Shared steps of a run that paints through the real screen: making the output folder, describing
 * the headless app, waiting for its start-up, running frames and tapping rooms. The waits all go
 * through PumpUntil and Step, and the steps that can fail return 0 or the exit code that Fail
 * passes back.
 */
#include "app/PaintRunScreenSteps.h"

#include <chrono>
#include <filesystem>
#include <system_error>
#include <utility>
#include <cstdio>
#include <thread>
#include <vector>

#include "app/OpenPictureOption.h"
#include "app/PaintRunCatalogue.h"
#include "app/PaintRunTaps.h"
#include "engine/canvas/event_system.h"
#include "engine/core/engine.h"
#include "engine/render/render_target.h"
#include "paint/session/LV_DrawDragMgr.h"
#include "paint/session/LV_DrawMgr.h"

namespace paint_run {

int MakeOutputFolder(const Options& o) {
  std::error_code ec;
  std::filesystem::create_directories(o.outDir, ec);
  return ec ? Fail(1, "cannot create the output folder " + o.outDir + ": " + ec.message()) : 0;
}

AppRootOptions ScreenRunApp(const Options& o, std::string runLine) {
  AppRootOptions app;
  app.dataDir = o.dataDir;
  app.packageDir = o.packageDir;
  app.headless = true;
  app.fixedDelta = 1.0 / 60.0;
  app.screenWidth = 1080;
  app.screenHeight = 1920;
  // Holds o by reference, so the Options must outlive the returned value and any call of this
  // function.
  app.applyHostSettings = [&o] { o.network.Apply(); };
  app.runLine = std::move(runLine);
  app.withSound = false;
  app.withPaintWorkers = true;
  // The host's video maker answers the finish panel's share video, whichever paint screen handed over to it.
  app.withDesktopSdkManager = true;
  app.verbose = o.verbose;
  app.lockDataFolder = true;
  app.lockWaitSeconds = o.lockWaitSeconds;
  return app;
}

int AwaitScreenRunStart(const Options& o) {
  if (!PumpUntil(OpenPictureOption::ReadyForClick, kOpenFrameBound)) return Fail(1, "the start-up did not end");
  engine::ScreenTarget::SetSize(1080, 1920);
  // Checked only after the start-up wait, because the catalogue has to be loaded by then.
  if (!IsKnownPicture(o.pictureId))
    return Fail(2, "no picture '" + o.pictureId + "' in the catalogue (brimvale paint --list names them)");
  return 0;
}

void Step() {
  engine::Engine::StepFrame();
  // Gives the worker threads a little real time between frames; a bare loop could use up its frame
  // bound before they finish.
  std::this_thread::sleep_for(std::chrono::microseconds(500));
}

bool PumpUntil(const std::function<bool()>& done, int bound) {
  for (int i = 0; i < bound; ++i) {
    if (done()) return true;
    Step();
  }
  return done();
}

int Fail(int code, const std::string& message) {
  std::fprintf(stderr, "brimvale paint: %s\n", message.c_str());
  return code;
}

void TapRoom(LV_DrawMgr& mgr, const Room& room, long& taps) {
  const engine::Vector2 at = RoomCentreOnScreen(mgr, room);
  std::vector<engine::RaycastResult> hits;
  engine::EventSystem::current().raycast_all(at, hits);
  LV_DrawDragMgr* drag = mgr.dragCtrl();
  ++taps;
  // With nothing under the room's centre, or no drag control, the tap is sent as it is, without
  // focusing.
  if (hits.empty() || !drag) {
    static_cast<void>(TapAt(at));
    return;
  }
  mgr.FocusRoom(room);
  PumpUntil([&] { return !drag->IsFocusTweening(); }, kAidFrameBound);
  // The centre is worked out again because focusing has moved the view, so the earlier point no
  // longer lies on the room.
  static_cast<void>(TapAt(RoomCentreOnScreen(mgr, room)));
  Step();
  drag->DoReset();
}

}  // namespace paint_run
