/*
 * Turns an unordered picture list into dated slots by walking back month by month from today until
 * the pictures run out. Null pictures are dropped first, and no pictures give an empty result.
 */
#include "home/discovery/DailyPicEntries.h"

#include <algorithm>

#include "content/catalogue/PictureData.h"

int MonthBefore(int month) { return month <= 1 ? 12 : month - 1; }

DailyPicEntries BuildDailyPicEntries(std::vector<PictureData*> pictures, engine::DateTime today) {
  DailyPicEntries out;
  std::erase(pictures, nullptr);
  if (pictures.empty()) return out;
  std::stable_sort(pictures.begin(), pictures.end(),
                   [](const PictureData* a, const PictureData* b) { return a->c_all_order > b->c_all_order; });
  out.big = PictureData2Daily{pictures.front(), false, -1, -1, -1};
  size_t next = 1;
  int year = today.Year();
  int month = today.Month();
  for (int i = 0; next < pictures.size(); ++i) {
    if (i > 0) {
      month = MonthBefore(month);
      if (month == 12) --year;
    }
    int days = i == 0 ? today.Day() - 1 : engine::DaysInMonth(year, month);
    if (i == 0 && days == 0) out.isDayOne = true;
    // On 4 March the first section takes days 3, 2 and 1, plus a placeholder, and checkMonth[3] is
    // March; February follows from its last day.
    const int k = static_cast<int>(std::min<size_t>(static_cast<size_t>(days), pictures.size() - next));
    // On the 1st the current month has no earlier days, so it gets no section and no checkMonth
    // key.
    if (k == 0) continue;
    for (int d = 0; d < k; ++d) out.entries.push_back({pictures[next++], false, days - d, month, year});
    if (k % 2 == 1) out.entries.push_back({nullptr, true, -1, -1, -1});
    out.checkMonth[static_cast<int>(out.entries.size()) - 1] = engine::DateTime::Of(year, month, 1);
  }
  return out;
}
