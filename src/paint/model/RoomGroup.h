#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/color.h"
#include "paint/model/Room.h"

// One colour number the player paints with, and its rooms.
class RoomGroup {
 public:
  std::int32_t groupID = 0;
  engine::Color32 color{0, 0, 0, 0};
  std::vector<RoomPtr> rooms;

  void Add(RoomPtr room) { rooms.push_back(std::move(room)); }
  // Copies the group's number and colour into each of its rooms.
  void UpdateRoomsData() {
    for (auto& room : rooms) {
      room->groupID = groupID;
      room->color = color;
    }
  }
  std::int64_t CalcTotalGridCount() const {
    std::int64_t total = 0;
    for (const auto& room : rooms) total += static_cast<std::int64_t>(room->grids.size());
    return total;
  }
  std::int64_t CalcAverageGridCount() const {
    return rooms.empty() ? 0 : CalcTotalGridCount() / static_cast<std::int64_t>(rooms.size());
  }
};

using RoomGroupPtr = std::shared_ptr<RoomGroup>;
