#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/configuration/ConfigSections.h"
#include "engine/core/date_time.h"

// The picture of the day of an editor-choice banner: the ids of a daily-update record ("|"-separated) rotate one a
// local day from the record's first day.
namespace EditorChoiceDay {

inline constexpr const char* kDefaultBeginDay = "2020-8-19";

std::vector<std::string> Ids(const DailyUpdate& record);
// A record of the built-in ids, first day kDefaultBeginDay.
DailyUpdate InitDefault(const std::vector<std::string>& ids, int c_id);
// Whole days from the first day to now, truncated toward zero; an unreadable first day is logged and counts as
// today (0).
int64_t DaysSince(const std::string& beginDay, engine::DateTime now);
// The id at position days mod the list's length; the first id for a first day still to come; empty for no ids.
std::string PicOfDay(const DailyUpdate& record, engine::DateTime now);

// The record each banner kind uses of the configuration's list: the base the first entry (none for an empty
// list); the variants theirs (entry 0 or 1) while it is there and holds a "|", else their built-in ids.
std::optional<DailyUpdate> RecordForBase(const std::vector<DailyUpdate>& list);
DailyUpdate RecordForVariant(const std::vector<DailyUpdate>& list, size_t entry,
                             const std::vector<std::string>& builtIn, int c_id);

}  // namespace EditorChoiceDay
