/*
 * Makes one mouse tap out of two queued pointer events, stepping the engine once after each, and
 * finds where on screen a room's centre lies under the current view. The engine is stepped
 * directly rather than through Step, so a tap costs two frames without its pause.
 */
#include "app/PaintRunTaps.h"

#include <algorithm>
#include <chrono>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "paint/session/LV_DrawMgr.h"

namespace paint_run {
namespace {

// The pointer id the desktop input gives the mouse (the first, as a single finger on a phone).
constexpr int kMousePointer = 0;

void Queue(engine::InputEvent::Type type, engine::Vector2 screen) {
  engine::InputEvent e;
  e.type = type;
  e.pointer = kMousePointer;
  e.position = screen;
  engine::Input::instance().queue(e);
}

}  // namespace

double TapAt(engine::Vector2 screen) {
  Queue(engine::InputEvent::Type::Down, screen);
  engine::Engine::StepFrame();
  Queue(engine::InputEvent::Type::Up, screen);
  const auto start = std::chrono::steady_clock::now();
  engine::Engine::StepFrame();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

engine::Vector2 RoomCentreOnScreen(const LV_DrawMgr& mgr, const Room& room) {
  const int w = std::max(mgr.GetCurrentPaintTextureData()->width, 1);
  // centerGrid counts cells row by row: at width 100, 250 is column 50, row 2.
  const engine::Vector2 screen = mgr.GridPosToScreenPos(room.centerGrid % w, room.centerGrid / w);
  return engine::Vector2{screen.x + 0.5f, screen.y + 0.5f};
}

}  // namespace paint_run
