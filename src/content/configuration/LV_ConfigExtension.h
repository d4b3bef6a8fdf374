#pragma once

#include <string>

#include "content/configuration/ConfigSections.h"
#include "content/configuration/EventConfig.h"
#include "content/configuration/LanguageData.h"
#include "content/catalogue/PictureData.h"
#include "engine/core/date_time.h"

// The window a validity record reads as.
struct ValidConditionInfo {
  ValidType validType = ValidType::None;
  engine::DateTime start_date;
  engine::DateTime end_date;
  int32_t start_playDays = 0;
  int32_t end_playDays = 0;
};

// Whether content records are inside their window: calendar dates against the trusted current date (a midnight)
// of the configuration agent, play days against the active-day count. Stateless; "between" includes both ends.
struct LV_ConfigExtension {
  static bool IsValid(const IValidType* record);
  static bool TryGetValidCondition(const IValidType* record, ValidConditionInfo& info);
  static bool IsDateValid(const PictureData* picture);
  static bool IsPlaydaysValid(const PictureData* picture);
  static bool IsDateValid(const DailyConfig* daily);
  static bool IsDateValid(const EventConfig* event);
  static bool IsDateAndVersionValid(const BannerConfig* banner);
  static bool IsValidStartOnThisDay(const PictureData* picture, const engine::DateTime& day);
  static bool IsOutOfStartDay(const PictureData* picture, const engine::DateTime& moment);
  static bool isNewDailyFlag(const PictureData* picture);
  static bool IsAuthorised(const PictureData* picture);
  static const std::optional<std::string>* GetLanguageText(const LanguageData* row, LanguageType type);
  static const std::string* GetCollectionText(const StoryItemConfig* item, const std::string& collection);

  // The trusted current date (midnight); the zero date while the data registry does not exist.
  static engine::DateTime CurrentDate();
  static bool RegistryExists();
};
