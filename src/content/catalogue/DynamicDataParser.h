#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "content/configuration/ChristmasConfigData.h"
#include "content/configuration/EventConfig.h"
#include "content/catalogue/LikeData.h"

// Reads the three runtime downloads: the event list and the Christmas activity (zip archives of UTF-8 JSON) and
// the like counts (gzip of comma-separated lines). Each answers null, never throws, for anything it cannot read;
// a JSON failure is logged as an error.
class DynamicDataParser {
 public:
  static std::shared_ptr<EventConfigData> ParseEventConfig(std::span<const uint8_t> bytes);
  static std::shared_ptr<ChristmasConfigData> ParseChristmasTotalConfig(std::span<const uint8_t> bytes);
  static std::shared_ptr<LikeDataMap> ParseLikeData(std::span<const uint8_t> bytes);

  // A record without a readable start is valid from the beginning of time; one without a readable end never
  // ends.
  static engine::DateTime NoStartDate() { return engine::DateTime::Of(1970, 1, 1); }
  static engine::DateTime NoEndDate() { return engine::DateTime::Of(3008, 1, 1); }
};
