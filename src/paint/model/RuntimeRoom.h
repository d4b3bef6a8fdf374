#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/color.h"

// One room as the progress model sees it: its id and colour (channels 0..1).
class RuntimeRoom {
 public:
  std::int32_t roomID = 0;
  engine::Color color{0, 0, 0, 0};

  std::shared_ptr<RuntimeRoom> Clone() const { return std::make_shared<RuntimeRoom>(*this); }
};
using RuntimeRoomPtr = std::shared_ptr<RuntimeRoom>;

// One colour of the progress model. The same room objects sit in the model's lists and in these.
class RuntimeRoomGroup {
 public:
  std::int32_t groupID = 0;
  engine::Color color{0, 0, 0, 0};
  std::vector<RuntimeRoomPtr> remainRooms;   // ascending roomID at start
  std::vector<RuntimeRoomPtr> paintedRooms;  // painting order
  std::vector<RuntimeRoomPtr> allRooms;      // ascending roomID

  // Deep: each list gets its own clones, shared with nothing.
  std::shared_ptr<RuntimeRoomGroup> Clone() const {
    auto copy = std::make_shared<RuntimeRoomGroup>();
    copy->groupID = groupID;
    copy->color = color;
    auto cloneAll = [](const std::vector<RuntimeRoomPtr>& from, std::vector<RuntimeRoomPtr>& to) {
      to.reserve(from.size());
      for (const auto& room : from) to.push_back(room->Clone());
    };
    cloneAll(remainRooms, copy->remainRooms);
    cloneAll(paintedRooms, copy->paintedRooms);
    cloneAll(allRooms, copy->allRooms);
    return copy;
  }
};
using RuntimeRoomGroupPtr = std::shared_ptr<RuntimeRoomGroup>;
