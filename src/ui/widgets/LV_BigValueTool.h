#pragma once

#include <string>

// Counts as short texts: 999, 2.5K, 1.5M, 2.0B (always a point, whatever the device's locale).
class LV_BigValueTool {
 public:
  static std::string ChangeBigValue_To_String(int value);
};
