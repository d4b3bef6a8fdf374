#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/core/date_time.h"
#include "home/discovery/PictureData2Daily.h"

// The daily picks laid out against a date: the newest picture (highest catalogue order) is today's large cell;
// the others count back one day each from yesterday, grouped in month sections that each begin on a new line of
// two (an odd section ends with a placeholder), across month and year borders.
struct DailyPicEntries {
  std::optional<PictureData2Daily> big;
  std::vector<PictureData2Daily> entries;
  // The index of each section's last slot (placeholder included) to a date of that section's month.
  std::map<int, engine::DateTime> checkMonth;
  bool isDayOne = false;
};

DailyPicEntries BuildDailyPicEntries(std::vector<PictureData*> pictures, engine::DateTime today);

// The month before the date's month, 1..12 (December before January).
int MonthBefore(int month);
