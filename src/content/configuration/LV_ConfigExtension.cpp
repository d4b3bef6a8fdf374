/*
 * Tells whether content is open now by comparing its window with the current date or the
 * active-day count, and reads a few values out of content records. The picture, daily, event and
 * banner date checks first make sure the data registry exists, because without it CurrentDate
 * gives a default date that would be compared as if it were real. Records with textual ends go
 * through TryGetValidCondition, which turns them into a typed window for IsValid. Null records and
 * unreadable windows give false or null, so callers need no check of their own.
 */
#include "content/configuration/LV_ConfigExtension.h"

#include <algorithm>

#include "framework/GameVersion.h"
#include "framework/GlobalData.h"
#include "content/configuration/ConfigText.h"
#include "content/catalogue/DataManager.h"

namespace {

// A window from 3 May to 5 May holds on the 3rd, 4th and 5th at midnight. Equal ends give a single
// matching moment, and a start after the end matches nothing.
bool Between(const engine::DateTime& t, const engine::DateTime& start, const engine::DateTime& end) {
  return start <= t && t <= end;
}

}  // namespace

bool LV_ConfigExtension::RegistryExists() { return DataManager::InstanceNotAutoCreate() != nullptr; }

engine::DateTime LV_ConfigExtension::CurrentDate() {
  DataManager* registry = DataManager::InstanceNotAutoCreate();
  return registry ? registry->configProxy()->currentDateTime() : engine::DateTime();
}

// The result is reset first and filled only after both ends have parsed, so a false return always
// leaves type None and default ends. The same two text fields are read as dates or as whole
// numbers depending on the record's type.
bool LV_ConfigExtension::TryGetValidCondition(const IValidType* record, ValidConditionInfo& info) {
  info = ValidConditionInfo{};
  if (!record) return false;
  if (record->GetValidType() == ValidType::Date) {
    auto start = engine::DateTime::Parse(record->GetValid_Start());
    auto end = engine::DateTime::Parse(record->GetValid_End());
    if (!start || !end) return false;
    info.validType = ValidType::Date;
    info.start_date = *start;
    info.end_date = *end;
    return true;
  }
  if (record->GetValidType() == ValidType::PlayDays) {
    auto start = config_text::ParseInt(record->GetValid_Start());
    auto end = config_text::ParseInt(record->GetValid_End());
    if (!start || !end) return false;
    info.validType = ValidType::PlayDays;
    info.start_playDays = *start;
    info.end_playDays = *end;
    return true;
  }
  return false;
}

bool LV_ConfigExtension::IsValid(const IValidType* record) {
  ValidConditionInfo info;
  if (!TryGetValidCondition(record, info)) return false;
  if (info.validType == ValidType::Date) return Between(CurrentDate(), info.start_date, info.end_date);
  // TryGetValidCondition succeeds only for Date and PlayDays, so what is left here is a play-day
  // window.
  const int days = GlobalData::activeDayCount();
  return info.start_playDays <= days && days <= info.end_playDays;
}

bool LV_ConfigExtension::IsDateValid(const PictureData* picture) {
  if (!picture || !RegistryExists()) return false;
  return Between(CurrentDate(), picture->validDate, picture->endDate);
}

bool LV_ConfigExtension::IsPlaydaysValid(const PictureData* picture) {
  // A start of 0 or less means no play-day window. The resolver stores 0 when the start text is
  // not a number, so such a picture stays closed. With start 3 and end 7, days 3 to 7 pass.
  if (!picture || picture->validDateForPlayDays <= 0) return false;
  const int days = GlobalData::activeDayCount();
  return picture->validDateForPlayDays <= days && days <= picture->endDateForPlayDays;
}

// A daily has no end: it opens on its date and stays open.
bool LV_ConfigExtension::IsDateValid(const DailyConfig* daily) {
  if (!daily || !RegistryExists()) return false;
  return CurrentDate() >= daily->date;
}

bool LV_ConfigExtension::IsDateValid(const EventConfig* event) {
  if (!event || !RegistryExists()) return false;
  return Between(CurrentDate(), event->c_valid_date, event->c_end_date);
}

bool LV_ConfigExtension::IsDateAndVersionValid(const BannerConfig* banner) {
  if (!banner) return false;
  // An empty build version skips the version test. The test comes before the registry check, so a
  // result of Bigger rejects the banner whatever the date.
  if (!banner->buildVersion.empty() &&
      GameVersion::CompareVersion(banner->buildVersion) == VersionCompareResult::Bigger) {
    return false;
  }
  if (!RegistryExists()) return false;
  return Between(CurrentDate(), banner->validDate, banner->endDate);
}

bool LV_ConfigExtension::IsValidStartOnThisDay(const PictureData* picture, const engine::DateTime& day) {
  // Both sides are cut to their calendar day, so the time of day in either does not matter.
  return picture && picture->validDate.Date() == day.Date();
}

bool LV_ConfigExtension::IsOutOfStartDay(const PictureData* picture, const engine::DateTime& moment) {
  // Strictly later: the start moment itself does not count as out.
  return picture && moment > picture->validDate;
}

bool LV_ConfigExtension::isNewDailyFlag(const PictureData* picture) { return picture && picture->isDailyFlag; }

// Looks only at the second part of the name, and the mark may stand anywhere inside it: "a_xzb1"
// passes, while "zb_cat" does not because its second part is "cat".
bool LV_ConfigExtension::IsAuthorised(const PictureData* picture) {
  if (!picture || !RegistryExists()) return false;
  std::vector<std::string> parts = config_text::Split(picture->nameID, '_', true);
  if (parts.size() < 2) return false;
  const std::string& mark = parts[1];
  return mark.find("zb") != std::string::npos || mark.find("zg") != std::string::npos ||
         mark.find("zs") != std::string::npos;
}

const std::optional<std::string>* LV_ConfigExtension::GetLanguageText(const LanguageData* row, LanguageType type) {
  // Points into the row, so the result is valid only as long as the row is. Null means no row; a
  // row without text in that language gives a pointer to an empty optional.
  return row ? &row->Column(type) : nullptr;
}

// The two lists are matched by position: a collection found at index 2 takes the text at index 2,
// or null when only two texts exist. A repeated name uses its first position. The returned pointer
// belongs to the item.
const std::string* LV_ConfigExtension::GetCollectionText(const StoryItemConfig* item, const std::string& collection) {
  if (!item || collection.empty() || !item->collections || !item->text_collections) return nullptr;
  const auto& names = *item->collections;
  auto it = std::find(names.begin(), names.end(), collection);
  if (it == names.end()) return nullptr;
  const size_t index = static_cast<size_t>(it - names.begin());
  return index < item->text_collections->size() ? &(*item->text_collections)[index] : nullptr;
}
