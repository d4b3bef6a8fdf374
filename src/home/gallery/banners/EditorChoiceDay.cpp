/*
 * Picks the one picture id to show for a given time out of a daily-update record. RecordForBase
 * and RecordForVariant choose the record; PicOfDay splits its ids with Ids, counts the days with
 * DaysSince and indexes the one by the other. No state is kept, so the same record and time give
 * the same id.
 */
#include "home/gallery/banners/EditorChoiceDay.h"

#include "engine/core/log.h"
#include "storage/StorageName.h"

namespace EditorChoiceDay {

std::vector<std::string> Ids(const DailyUpdate& record) {
  std::vector<std::string> out;
  // An empty picList has to end here: the loop would return one empty id, and PicOfDay would not
  // see an empty list.
  if (record.picList.empty()) return out;
  size_t start = 0;
  for (;;) {
    const size_t bar = record.picList.find('|', start);
    // Empty parts are kept: "a||b" gives "a", "" and "b".
    out.push_back(record.picList.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return out;
}

DailyUpdate InitDefault(const std::vector<std::string>& ids, int c_id) {
  DailyUpdate d;
  d.c_id = c_id;
  d.beginDay = kDefaultBeginDay;
  for (size_t i = 0; i < ids.size(); ++i) d.picList += (i ? "|" : "") + ids[i];
  return d;
}

int64_t DaysSince(const std::string& beginDay, engine::DateTime now) {
  const std::optional<engine::DateTime> begin = engine::DateTime::Parse(beginDay);
  if (!begin) {
    LOG_ERROR("EditorChoiceBanner: the first day \"" + StorageName::Printable(beginDay) +
              "\" does not read; counted as today");
    return 0;
  }
  return (now - *begin).Days();
}

std::string PicOfDay(const DailyUpdate& record, engine::DateTime now) {
  const std::vector<std::string> ids = Ids(record);
  if (ids.empty()) return {};
  const int64_t d = DaysSince(record.beginDay, now);
  if (d < 0) return ids.front();
  // With three ids, day 4 gives 4 % 3 = 1, the second id. Negative days have returned above; their
  // remainder could become a huge index in the cast.
  return ids[static_cast<size_t>(d % static_cast<int64_t>(ids.size()))];
}

std::optional<DailyUpdate> RecordForBase(const std::vector<DailyUpdate>& list) {
  if (list.empty()) return std::nullopt;
  return list.front();
}

DailyUpdate RecordForVariant(const std::vector<DailyUpdate>& list, size_t entry,
                             const std::vector<std::string>& builtIn, int c_id) {
  // A list of one entry falls back even for entry 0, as both variants ask for two or more.
  if (list.size() < 2 || entry >= list.size() || list[entry].picList.find('|') == std::string::npos)
    return InitDefault(builtIn, c_id);
  return list[entry];
}

}  // namespace EditorChoiceDay
