/*
 * Sorts colour samples into clusters and averages the biggest one. The order of AddColor calls
 * matters, because a colour joins the first cluster that accepts it and a base colour never moves.
 */
#include "paint/processing/RoomColorCalculator.h"

#include <algorithm>
#include <cstdint>

#include "paint/session/LV_DrawColorTool.h"

void RoomColorCalculator::AddColor(engine::Color32 color) {
  for (auto& group : m_ColorGroupList) {
    if (LV_DrawColorTool::IsSameRGB(group.baseColor, color, kClusterDiff)) {
      group.colorList.push_back(color);
      return;
    }
  }
  m_ColorGroupList.push_back({color, {color}});
}

bool RoomColorCalculator::TryCalcColor(engine::Color32& resultColor) const {
  const ColorGroup* best = nullptr;
  for (const auto& group : m_ColorGroupList) {
    if (!best || group.colorList.size() > best->colorList.size()) best = &group;
  }
  if (!best) {
    resultColor = {0, 0, 0, 255};
    return false;
  }
  std::int64_t r = 0, g = 0, b = 0;
  for (const auto c : best->colorList) {
    r += c.r;
    g += c.g;
    b += c.b;
  }
  // AddColor creates a cluster with its first colour inside, so n is at least 1. The division
  // drops the remainder: 10, 11 and 11 give 10.
  const auto n = static_cast<std::int64_t>(best->colorList.size());
  const auto channel = [n](std::int64_t sum) {
    return static_cast<std::uint8_t>(std::clamp<std::int64_t>(sum / n, 0, 255));
  };
  resultColor = {channel(r), channel(g), channel(b), 255};
  return true;
}
