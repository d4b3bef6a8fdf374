#pragma once

#include <vector>

#include "engine/core/vector.h"
#include "engine/render/color.h"

// The number-label data of one room, built by the paint manager when a painting starts.
struct LV_DrawAreaData {
  int roomID = -1;
  engine::Color mainColor;  // the room's colour, each 8-bit channel / 255
  int gridCount = 0;
  engine::Vector3 numPos;  // world position of the room's centre cell when the data was built
  float numSize = 0;       // the room's centre radius in cells: the label size input
  bool isAlreadyFill = false;
};

// The label data of one colour group: the number shown and its rooms.
struct AreaGroupData {
  int groupID = 0;
  std::vector<LV_DrawAreaData> areas;
};
