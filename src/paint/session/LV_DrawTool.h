#pragma once

#include "engine/core/vector.h"

// Where a room's centre cell is on the picture now: in the world and on the screen (main camera). Both give the
// zero vector when no picture is being painted or the room does not exist.
struct LV_DrawTool {
  static engine::Vector3 GetRoomWorldPos(int roomID);
  static engine::Vector2 GetRoomScreenPos(int roomID);
};
