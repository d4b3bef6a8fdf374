#include "app/PaintRunScreenSteps.h"

#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "app/PaintRunTaps.h"
#include "engine/canvas/event_system.h"
#include "engine/core/engine.h"
#include "paint/session/LV_DrawDragMgr.h"
#include "paint/session/LV_DrawMgr.h"

namespace paint_run {

void Step() {
  engine::Engine::StepFrame();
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
  if (hits.empty() || !drag) {
    static_cast<void>(TapAt(at));
    return;
  }
  mgr.FocusRoom(room);
  PumpUntil([&] { return !drag->IsFocusTweening(); }, kAidFrameBound);
  static_cast<void>(TapAt(RoomCentreOnScreen(mgr, room)));
  Step();
  drag->DoReset();
}

}  // namespace paint_run
