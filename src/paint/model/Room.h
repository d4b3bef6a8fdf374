#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <span>
#include <vector>

#include "engine/render/color.h"
#include "paint/model/GridCoreData.h"
#include "paint/model/RoomBounds.h"

// One numbered region of a picture: the pixels one tap fills.
class Room {
 public:
  // Line factors above this make a pixel unfit to carry a number label.
  static constexpr std::uint8_t kLabelLineFactorMax = 9;
  // A colour within this of white (per channel) marks an area that is not to be painted.
  static constexpr int kWhiteDiff = 2;

  engine::Color32 color{0, 0, 0, 0};
  std::int32_t roomID = -1;
  std::int32_t groupID = -1;
  // Grid indices of the room's pixels, in the order the flood fill took them.
  std::vector<std::int32_t> grids;
  std::int32_t centerGrid = 0;
  std::int32_t centerGridRadius = 0;
  RoomBounds bounds;
  bool isValid = false;
  bool isNotPaintColor = false;

  void Add(std::int32_t gridIndex) { grids.push_back(gridIndex); }
  bool CanPaint() const { return isValid && !isNotPaintColor; }

  // Against GridCoreData::current (main thread).
  bool Contains(std::int32_t gridIndex) const;
  bool Contains(std::int32_t gx, std::int32_t gy) const;
  bool ContainsAndValid(std::int32_t gx, std::int32_t gy) const;
  void CalcRoomColorAndValid(std::span<const engine::Color32> allColors, int smallRoomDiff);
  void CalcCenter();

  // The same against a given grid, for worker code that builds the grid it measures.
  bool Contains(const GridCoreData& grid, std::int32_t gridIndex) const;
  bool Contains(const GridCoreData& grid, std::int32_t gx, std::int32_t gy) const;
  bool ContainsAndValid(const GridCoreData& grid, std::int32_t gx, std::int32_t gy) const;
  // Colour from the pixels without line (allColors by grid index), validity from their count.
  void CalcRoomColorAndValid(const GridCoreData& grid, std::span<const engine::Color32> allColors, int smallRoomDiff);
  // The label goes on the pixel with the widest free neighbourhood (the first one on ties).
  void CalcCenter(const GridCoreData& grid);
  // The largest radius whose neighbourhood around the pixel lies in this room.
  std::int32_t RadiusTest(const GridCoreData& grid, std::int32_t gridIndex, bool isPrecis, std::mt19937& rnd) const;

 private:
  bool NeighbourhoodTest(const GridCoreData& grid, std::int32_t x, std::int32_t y, std::int32_t r, bool isPrecis,
                         std::mt19937& rnd) const;
};

using RoomPtr = std::shared_ptr<Room>;
