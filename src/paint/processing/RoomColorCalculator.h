#pragma once

#include <vector>

#include "engine/render/color.h"

// Finds the dominant colour of a room measured from a colour image: colours are clustered around the first colour of
// each cluster, and the largest cluster's average wins.
class RoomColorCalculator {
 public:
  struct ColorGroup {
    engine::Color32 baseColor;
    std::vector<engine::Color32> colorList;
  };

  // Same RGB within this of a cluster's base colour joins that cluster.
  static constexpr int kClusterDiff = 2;

  void AddColor(engine::Color32 color);
  // The average of the largest cluster (the earliest on ties), alpha 255; opaque black and false without colours.
  bool TryCalcColor(engine::Color32& resultColor) const;

  std::vector<ColorGroup> m_ColorGroupList;
};
