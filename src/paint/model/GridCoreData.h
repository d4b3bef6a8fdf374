#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// The pixel grid of one processed picture. Pixels are addressed by grid index x + y * width, in the row order of the
// decoded line art (row 0 first), which is also the order of the paint textures.
class GridCoreData {
 public:
  // Marks a pixel that lies in no room (line pixels and pixels no room reached).
  static constexpr std::uint16_t kNoRoom = 0xFFFF;

  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t length = 0;
  // 0 none .. 255 full: how strongly the pixel belongs to the line art.
  std::vector<std::uint8_t> lineFactors;
  std::vector<std::uint16_t> roomIDs;

  GridCoreData() = default;
  GridCoreData(std::int32_t w, std::int32_t h) { SetSize(w, h); }
  void SetSize(std::int32_t w, std::int32_t h) {
    width = w;
    height = h;
    length = w * h;
  }

  // No range checks.
  std::int32_t GetGX(std::int32_t gridIndex) const { return gridIndex % width; }
  std::int32_t GetGY(std::int32_t gridIndex) const { return gridIndex / width; }
  std::int32_t GetGridIndex(std::int32_t gx, std::int32_t gy) const { return gx + width * gy; }
  bool InBounds(std::int32_t gx, std::int32_t gy) const { return gx >= 0 && gy >= 0 && gx < width && gy < height; }

  void Dispose() {
    lineFactors = {};
    roomIDs = {};
  }

  // The grid of the picture being processed or painted. Written on the main thread when a processing task starts and
  // read there while painting; worker code is handed its own grid instead of reading this.
  static std::shared_ptr<GridCoreData> current;
};

using GridCoreDataPtr = std::shared_ptr<GridCoreData>;
