/*
 * Defines the typed records that the rest of the program works with once the stored rows are
 * converted. Picture records implement IPicData and story records implement IValidType, so shared
 * code can handle them without knowing the concrete type. The others are plain data, apart from a
 * small default or lookup method on two of them. StoryDataObj joins a book's description to its
 * pages.
 */
#pragma once

// The records of the configuration document's sections, as the reader builds them.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/catalogue/IPicData.h"
#include "engine/core/date_time.h"
#include "engine/render/color.h"

// The values are explicit and 3 has no member, so a number from outside needs a check before it is
// cast to this type.
enum class BannerConfigType { Daily = 0, Facebook = 1, Picture = 2, Goto = 4, Story = 5 };
enum class BannerGotoType { None = 0, Setting = 1 };
// Says how a record's start and end texts are to be read: as play days, as dates, or not at all.
enum class ValidType { None = 0, PlayDays = 1, Date = 2 };
enum class StoryCoverColorType { Yellow = 0, Red = 1, Blue = 2 };
enum class StorybookUnlockType { Free = 0 };
// The day part a push text belongs to.
enum class TimePartType { Morning, Afternoon, Evening, Others };

// A record whose validity is a date window or a play-day window.
class IValidType {
 public:
  // Virtual so that a record can be deleted through an IValidType pointer.
  virtual ~IValidType() = default;
  // Look at this before the bounds, which are plain texts whose meaning depends on it.
  virtual ValidType GetValidType() const = 0;
  // The story records return a reference to their own member, so it is good only while the record
  // lives and its text is unchanged.
  virtual const std::string& GetValid_Start() const = 0;
  virtual const std::string& GetValid_End() const = 0;
};

struct NewUserPicInfo {
  std::string picNameID;
  int32_t unlockDay = 0;
  int32_t order = 0;
};

// pictureInfos can be absent, which differs from an empty list, so test it before use.
// isEmptyGroup is a separate flag that nothing here keeps in step with it.
struct NewUserPicConfig {
  int32_t c_random = 0;
  bool isEmptyGroup = false;
  std::string groupName;
  std::optional<std::vector<NewUserPicInfo>> pictureInfos;
};

// A global value; the meaning of each id belongs to the global-values agent (id 0 is the document's version).
struct GlobalConfig {
  int32_t c_id = -1;
  std::string c_data;
};

// beginDay and picList are kept as text, so users of this record still have to parse them.
struct DailyUpdate {
  int32_t c_id = -1;
  std::string beginDay;
  std::string picList;
};

// Unlike DailyUpdate, the picture list is already split into ids.
struct BonusData {
  int32_t c_id = -1;
  std::vector<std::string> picList;
};

// A preset share text of a picture, with its like count and language.
struct TalkTextData {
  int32_t c_id = 0;
  std::string pic;
  std::string talk;
  int32_t likenum = 0;
  std::string language;
};

// Where a picture's chat bubble sits.
struct TalkTextPosData {
  std::string pic;
  // All values, the scales included, stay 0 until they are filled in or Init is called.
  float kuang_x = 0, kuang_y = 0;
  float gou_x = 0, gou_y = 0;
  float gou_scale_x = 0, gou_scale_y = 0;
  // The default layout: box at 0, 0; hook at 5, 144 with scale 1, -1.
  void Init();
};

struct CoverConfig {
  int32_t c_id = -1;
  std::string picNameID;
  std::string title;
  std::string content;
};

// The window is held as DateTime values that can be compared directly, whereas the story records
// keep theirs as text.
struct BannerConfig {
  int32_t c_id = -1;
  int32_t c_order = -1;
  BannerConfigType type = BannerConfigType::Daily;
  std::string eventId;
  std::string buildVersion;
  BannerGotoType gotoType = BannerGotoType::None;
  std::string picId;
  std::string title;
  std::string content;
  engine::DateTime validDate;
  engine::DateTime endDate;
  std::string m_rewardUncollectWords;
  std::string m_rewardCollectedWords;
};

// Only the id, local flag and colour type vary by record. The class name is one constant, and the
// event, special and wallpaper answers are fixed at false.
class DailyConfig : public IPicData {
 public:
  int32_t c_id = -1;
  std::string picNameID;
  engine::DateTime date;
  // -1 is also what ChristmasPicConfig reports for its pictures.
  int32_t colorReplacementType = -1;
  bool isLocal = true;

  const std::string& GetPicNameID() const override { return picNameID; }
  bool GetIsLocal() const override { return isLocal; }
  PicDataType GetPicDataType() const override { return PicDataType::Daily; }
  const std::string& GetClassName() const override;
  int GetColorReplacementType() const override { return colorReplacementType; }
  bool IsEventPic() const override { return false; }
  bool IsSpecialPic() const override { return false; }
  bool GetIsWallpaper() const override { return false; }
};

// The first and last configured daily dates.
struct DailyRangeInfo {
  engine::DateTime startDate;
  engine::DateTime endDate;
};

// The reverse of DailyConfig in two respects: the class name comes from the record, and the
// picture is never local.
class StoryPicConfig : public IPicData {
 public:
  int32_t c_id = -1;
  std::string picNameID;
  std::string picClassName;
  int32_t colorReplacementType = -1;

  const std::string& GetPicNameID() const override { return picNameID; }
  bool GetIsLocal() const override { return false; }
  PicDataType GetPicDataType() const override { return PicDataType::Storybook; }
  const std::string& GetClassName() const override { return picClassName; }
  int GetColorReplacementType() const override { return colorReplacementType; }
  bool IsEventPic() const override { return false; }
  bool IsSpecialPic() const override { return false; }
  bool GetIsWallpaper() const override { return false; }
};

// One page of a story book.
class StoryItemConfig : public IValidType {
 public:
  int32_t c_id = -1;
  int32_t c_order = -1;
  std::string storyName;
  std::string storyID;
  std::string picNameID;
  // In these three lists, no value and an empty list are different states, so check before
  // dereferencing. ChristmasConfig instead uses an empty list for none.
  std::optional<std::vector<std::string>> collections;
  std::optional<std::vector<std::string>> keys;
  std::optional<std::vector<std::string>> text_collections;
  std::string text_loading;
  std::string text_finish;
  std::string text_title;
  // A new page has type None and two empty bounds. Set all three together, since the type decides
  // how the bounds are read.
  ValidType validType = ValidType::None;
  std::string valid_start;
  std::string valid_end;

  ValidType GetValidType() const override { return validType; }
  const std::string& GetValid_Start() const override { return valid_start; }
  const std::string& GetValid_End() const override { return valid_end; }
};

// The description of one story book.
class StoryMetadata : public IValidType {
 public:
  int32_t c_id = -1;
  int32_t c_order = -1;
  std::string storyName;
  std::string creatorName;
  std::string creatorPortrait;
  std::string title;
  std::string content;
  std::string coverImageName;
  StoryCoverColorType coverColorType = StoryCoverColorType::Yellow;
  // All three backgrounds are white until colours are assigned.
  engine::Color bgColor_1 = engine::Color::White();
  engine::Color bgColor_2 = engine::Color::White();
  engine::Color bgColor_3 = engine::Color::White();
  ValidType validType = ValidType::None;
  std::string valid_start;
  std::string valid_end;
  StorybookUnlockType unlockType = StorybookUnlockType::Free;

  ValidType GetValidType() const override { return validType; }
  const std::string& GetValid_Start() const override { return valid_start; }
  const std::string& GetValid_End() const override { return valid_end; }
};

// One assembled story book.
struct StoryDataObj {
  // The book and its pages are held by value, so copying this object copies every page, and edits
  // to a copy do not reach the source.
  StoryMetadata story;
  std::vector<StoryItemConfig> storyItems;
};

struct PushInfo {
  int32_t c_id = 0;
  std::string c_type;
  std::string c_content;
  // Worked out from c_type on each call, so it follows later changes to that text.
  TimePartType GetPushType() const;
};

// A catalogue tab.
struct PictureClass {
  std::string name;
  bool isAll = false;
  std::string iconName_normal;
  std::string iconName_selected;
  // A plain number that nothing in this struct updates; whoever fills the tab has to set it.
  int32_t count = 0;
};
