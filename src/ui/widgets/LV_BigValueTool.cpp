/*
 * Picks a unit from the size of the count, divides and rounds to one decimal, so 12360 gives
 * 12.4K.
 */
#include "ui/widgets/LV_BigValueTool.h"

#include <cstdio>

namespace {
std::string OneDecimal(float v, const char* suffix) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.1f%s", static_cast<double>(v), suffix);
  return buf;
}
}  // namespace

std::string LV_BigValueTool::ChangeBigValue_To_String(int value) {
  const float f = static_cast<float>(value);
  // Negative counts also end here and print in full.
  if (value < 1000) return std::to_string(value);
  if (value < 1000000) return OneDecimal(f / 1000.f, "K");
  if (f < 1000000000.f) return OneDecimal(f / 1000000.f, "M");
  return OneDecimal(f / 1000000000.f, "B");
}
