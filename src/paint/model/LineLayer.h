#pragma once

#include <cstdint>
#include <vector>

// The grid indices of every line pixel of a picture.
class LineLayer {
 public:
  static constexpr std::size_t kInitialCapacity = 500000;

  std::vector<std::int32_t> grids;

  LineLayer() { grids.reserve(kInitialCapacity); }
  void Add(std::int32_t gridIndex) { grids.push_back(gridIndex); }
};
