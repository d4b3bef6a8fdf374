#pragma once

#include "engine/core/vector.h"

class LV_DrawMgr;
class Room;

// Taps on the headless run's road, made as the desktop mouse makes them: a press and a release of the mouse's
// pointer queued on the engine's input, so the gesture recogniser sees the press in one frame and the release, a
// tap, in the next, and hands it to the paint manager as on a device.
namespace paint_run {

// Presses in one frame and releases in the next at the screen point (pixels, origin bottom-left). Answers the wall
// milliseconds of the frame the release (and so the tap's paint) happened in.
double TapAt(engine::Vector2 screen);

// The screen point of a room's centre, as the paint manager maps it now.
engine::Vector2 RoomCentreOnScreen(const LV_DrawMgr& mgr, const Room& room);

}  // namespace paint_run
