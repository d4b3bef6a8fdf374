#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "paint/model/GridCoreData.h"
#include "storage/ImageMetaData.h"

// The checks every room record of a picture file passes before its seed or id is used: the id fits the 16-bit room
// grid below the no-room mark, is not a repeat, and the seed lies inside the picture.
class RoomDataCheck {
 public:
  static constexpr int kMaxRoomId = GridCoreData::kNoRoom - 1;

  RoomDataCheck(std::int32_t width, std::int32_t height)
      : width_(width), height_(height), seen_(static_cast<std::size_t>(kMaxRoomId) + 1, false) {}

  // None when the room may be used (it is then remembered as seen), else why not.
  std::optional<std::string> Problem(const RoomData& d) {
    if (d.id < 0 || d.id > kMaxRoomId)
      return "room " + std::to_string(d.id) + ": id outside 0.." + std::to_string(kMaxRoomId);
    if (seen_[d.id]) return "room " + std::to_string(d.id) + ": repeated id";
    if (d.px < 0 || d.py < 0 || d.px >= width_ || d.py >= height_) {
      return "room " + std::to_string(d.id) + ": seed (" + std::to_string(d.px) + ", " + std::to_string(d.py) +
             ") outside the " + std::to_string(width_) + " x " + std::to_string(height_) + " picture";
    }
    seen_[d.id] = true;
    return std::nullopt;
  }

 private:
  std::int32_t width_, height_;
  std::vector<bool> seen_;
};
