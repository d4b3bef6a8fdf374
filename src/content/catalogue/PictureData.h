/*
 * Describes a catalogue picture as a plain record with public fields, and answers the common
 * picture interface from them. Most answers return a field directly, while the event, special and
 * animated tests compare class names. The special and animated tests also need the registry hook
 * and answer false without it.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/catalogue/IPicData.h"
#include "engine/core/date_time.h"

enum class PicUnlockType { None = 0, Video = 1, Unknown = 2 };
enum class FeaturePictureType { feature = 0, hot = 1, like = 2 };

// The class of pictures offered through the social event.
inline constexpr const char* kEventPicClassName = "Facebook3333";
// The extra class that marks an animated picture.
inline constexpr const char* kAnimatePicClassName = "GIF";

// One catalogue picture, as the configuration document describes it.
class PictureData : public IPicData {
 public:
  int32_t c_id = -1;
  float c_order = -1;
  int32_t c_all_order = -1;
  float c_tutorial_order = -1;
  int32_t c_longpic_tag = 0;
  int32_t c_room_number = 0;
  std::string nameID;
  std::string className;
  // Having no list and having an empty one mean the same to the class tests.
  std::optional<std::vector<std::string>> extraClassNames;
  bool isWallpaper = false;
  int32_t colorReplacementType = -1;
  bool isLongItemTag = false;
  bool isFirstLongItemTag = false;
  // Not what GetIsLocal answers: that method reads isLocalNew, so changing this field alone does
  // not affect it.
  bool isLocal = true;
  bool isLocalNew = false;
  bool isNewFlag = false;
  bool isDailyChoiceFlag = false;
  bool isTop100Flag = false;
  bool isTopWeekFlag = false;
  engine::DateTime validDate;
  engine::DateTime endDate;
  engine::DateTime sortDate;
  int32_t validDateForPlayDays = 0;
  int32_t endDateForPlayDays = 0;
  PicUnlockType unlockType = PicUnlockType::None;
  std::optional<std::vector<FeaturePictureType>> feature;
  bool isDailyFlag = false;

  const std::string& GetPicNameID() const override { return nameID; }
  bool GetIsLocal() const override { return isLocalNew; }
  PicDataType GetPicDataType() const override { return PicDataType::Normal; }
  const std::string& GetClassName() const override { return className; }
  int GetColorReplacementType() const override { return colorReplacementType; }
  // Looks at the main class only, so a picture that has the event class among its extra classes
  // does not count.
  bool IsEventPic() const override { return className == kEventPicClassName; }
  bool IsSpecialPic() const override;
  bool GetIsWallpaper() const override { return isWallpaper; }

  bool GetIsDailyChoice() const { return isDailyChoiceFlag; }
  bool GetIsTop100() const { return isTop100Flag; }
  bool GetIsTopWeek() const { return isTopWeekFlag; }
  bool IsAnimatePic() const;

  // Exact, case-sensitive match against the main class first, then the extra ones. It needs no
  // registry.
  bool HasClass(const std::string& name) const;
};
