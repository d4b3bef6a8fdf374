// The facade's catalogue, daily-picture, long-picture and tool-bar queries, and the rest of the player save.

#include "content/catalogue/DataHelper.h"

#include <algorithm>
#include "content/catalogue/DataManager.h"
#include "content/configuration/LV_ConfigCacheMgr.h"
#include "content/agents/LV_DailyConfigAgent.h"
#include "content/agents/LV_GlobalConfigAgent.h"
#include "content/agents/LV_ImgConfigAgent.h"
#include "content/configuration/LanguageType.h"
#include "content/catalogue/PictureData.h"
#include "content/agents/LoadedPlayerSave.h"
#include "engine/core/log.h"
#include "storage/FileHelper.h"
#include "content/agents/LV_PlayerConfigAgent.h"

namespace {

using Tool = paint_toolbar::PaintToolbarEnum;

// The global value that orders the paint tool bar.
constexpr int32_t kGlobalPaintToolbar = 3002;

// Asks for the registry without creating it, so a query alone never brings the data layer up.
DataManager* Registry() { return DataManager::InstanceNotAutoCreate(); }
// Queries answer neutrally until the save is loaded; changes made before it are dropped with a warning.
LV_PlayerConfigAgent* Player() { return LoadedPlayerSave(); }
LV_PlayerConfigAgent* PlayerToChange(const char* change) { return LoadedPlayerSaveToChange(change); }
// Null when the registry is missing or when it has no picture agent, so callers need just this one
// test. The agent is looked up again at each use instead of being stored.
LV_ImgConfigAgent* Catalogue() { return Registry() ? Registry()->picDataProxy() : nullptr; }
LV_DailyConfigAgent* Daily() { return Registry() ? Registry()->dailyDataProxy() : nullptr; }

}  // namespace

// ---- player save --------------------------------------------------------------------------------------------------

std::optional<std::vector<std::shared_ptr<MyPictureInfo>>> DataHelper::GetAllMyPic(bool includeStoryPic) {
  // None means that no save is loaded, which a caller can tell apart from a loaded save with an
  // empty list.
  if (!Player()) return std::nullopt;
  return Player()->GetAllMyPic(includeStoryPic);
}
std::optional<std::vector<std::shared_ptr<MyPictureInfo>>> DataHelper::GetAllMyFinishedPic() {
  if (!Player()) return std::nullopt;
  return Player()->GetAllMyFinishedPic();
}
std::optional<std::vector<std::shared_ptr<MyPictureInfo>>> DataHelper::GetAllMyUnFinishedPic() {
  if (!Player()) return std::nullopt;
  return Player()->GetAllMyUnFinishedPic();
}
// Hands out the agent's own save pointer, not a copy, so what a caller writes through it changes
// the live save without passing the agent's methods.
LV_PlayerSaveConfig* DataHelper::GetSaveData() { return Player() ? Player()->GetSaveData() : nullptr; }
void DataHelper::AddAttribute(PlayerAttribute type) {
  if (auto* player = PlayerToChange("AddAttribute")) player->AddAttribute(type);
}
void DataHelper::UpdateAttribute(PlayerAttribute type, int value) {
  if (auto* player = PlayerToChange("UpdateAttribute")) player->UpdateAttribute(type, value);
}
int DataHelper::GetAttribute(PlayerAttribute type) { return Player() ? Player()->GetAttribute(type) : 0; }
void DataHelper::AddWatchVideoCount() {
  // Reads and writes through the same agent pointer, so a count of 4 becomes 5; before the save is
  // loaded nothing is counted.
  if (auto* player = PlayerToChange("AddWatchVideoCount")) player->WatchVideoCount(player->WatchVideoCount() + 1);
}
bool DataHelper::CheckUniqueEvent(const std::string& eventName, std::string& value) {
  // Without a loaded save the agent is not asked, so `value` keeps what the caller put there and
  // only the false result tells.
  return Player() && Player()->CheckUniqueEvent(eventName, value);
}
void DataHelper::SetUniqueEvent(const std::string& eventName, const std::string& value) {
  if (auto* player = PlayerToChange("SetUniqueEvent")) player->SetUniqueEvent(eventName, value);
}
bool DataHelper::GetUniqueEventValue(const std::string& eventName, std::string& value) {
  return Player() && Player()->GetUniqueEventValue(eventName, value);
}
bool DataHelper::IsBonusEventIdHasCollected(const std::string& eventId) {
  return Player() && Player()->IsBonusEventIdHasCollected(eventId);
}
std::optional<std::vector<std::string>> DataHelper::GetAllBonusCollectedEventPicIDs() {
  // The agent's answer is itself optional, so none can come from the missing save or from the
  // agent.
  return Player() ? Player()->GetAllBonusCollectedEventPicIDs() : std::nullopt;
}
bool DataHelper::IsEventIdHasCollected(const std::string& eventId) {
  return Player() && Player()->IsEventIdHasCollected(eventId);
}
std::optional<std::vector<std::string>> DataHelper::GetAllCollectedEventIds() {
  return Player() ? Player()->GetAllCollectedEventIds() : std::nullopt;
}
std::optional<std::vector<std::string>> DataHelper::GetAllCollectedEventPicIDs() {
  return Player() ? Player()->GetAllCollectedEventPicIDs() : std::nullopt;
}
std::vector<std::string>* DataHelper::player_GetAllChristmasCollections() {
  // The address of the list the agent returns by reference: it must not be used after that list is
  // gone, and null means no loaded save, not an empty collection.
  return Player() ? &Player()->GetAllChristmasCollections() : nullptr;
}
bool DataHelper::player_IsChristmasCollectionsHasGet(const std::string& collectionName) {
  return Player() && Player()->IsChristmasCollectionsHasGet(collectionName);
}
std::vector<std::string>* DataHelper::player_GetChristmasCollections(const std::string& christmasConfigID) {
  return Player() ? Player()->GetChristmasCollections(christmasConfigID) : nullptr;
}
bool DataHelper::player_IsChristmasEventHasGet(const std::string& christmasConfigID) {
  return Player() && Player()->IsChristmasEventHasGet(christmasConfigID);
}
bool DataHelper::player_IsStoryCollectionsHasGet(const std::string& collectionName) {
  return Player() && Player()->IsStoryCollectionsHasGet(collectionName);
}
std::optional<std::vector<std::string>> DataHelper::player_GetAllStoryCollections() {
  if (!Player()) return std::nullopt;
  return Player()->GetAllStoryCollections();
}
std::vector<std::string>* DataHelper::GetAllMyLikePic() { return Player() ? &Player()->GetAllMyLikePic() : nullptr; }
bool DataHelper::IsPicHasWatchedUnlockVideo(const std::string& picNameID) {
  return Player() && Player()->IsPicHasWatchedUnlockVideo(picNameID);
}
void DataHelper::AddWatchUnlockVideoPic(const std::string& picNameID) {
  if (auto* player = PlayerToChange("AddWatchUnlockVideoPic")) player->AddWatchUnlockVideoPic(picNameID);
}
bool DataHelper::IsInGallery(const std::string& picNameID) { return Player() && Player()->IsInGalleryRoom(picNameID); }

bool DataHelper::IsEventDefaultUseFacebook() {
  // While the save is not loaded it is unknown whether an event was collected, so the answer is
  // the general one, true.
  if (!Registry() || !Player()) return true;
  // Simplified Chinese with no collected event gives false; the same player with one event, or a
  // player in another language, gives true.
  return !(GetCurrentLanguage() == LanguageType::chinese_simple && !Player()->HasCollectedEvent());
}

// The three steps do not depend on each other: a failed file deletion is only logged, and the save
// record and the cached texture are still dealt with. With the flag false the files are not
// touched at all.
void DataHelper::DeletePicSaveData(const std::string& picNameID, bool deletePicProgressData) {
  if (deletePicProgressData && !FileHelper::DeletePicSaveDataAndTex(picNameID))
    LOG_WARNING("DataHelper: DeletePicSaveData(): files of " + picNameID + " stayed behind");
  if (auto* player = PlayerToChange("DeletePicSaveData")) player->DeletePicSaveData(picNameID);
  if (LV_ConfigCacheMgr* caches = LV_ConfigCacheMgr::InstanceNotAutoCreate()) caches->RemoveTextureCache(picNameID);
}

// ---- tool bar -----------------------------------------------------------------------------------------------------

std::vector<paint_toolbar::PaintToolbarEnum> DataHelper::GetPaintToolbarArray() {
  // The value is null when the registry, its global agent or the row is missing; all three lead to
  // the default order.
  const GlobalConfig* value = Registry() && Registry()->globalDataProxy()
                                  ? Registry()->globalDataProxy()->GetGlobalConfig(kGlobalPaintToolbar)
                                  : nullptr;
  if (!value)
    return {Tool::setting, Tool::texture, Tool::music, Tool::tips, Tool::bucket_get, Tool::tips_get, Tool::zoom};
  // Only translates words into tools; the order of this table has no effect on the bar, which
  // follows the order of the words in the text.
  static constexpr std::pair<const char*, Tool> kWords[] = {
      {"setting", Tool::setting},   {"music", Tool::music},           {"texture", Tool::texture}, {"tips", Tool::tips},
      {"tips_get", Tool::tips_get}, {"bucket_get", Tool::bucket_get}, {"zoom", Tool::zoom}};
  std::vector<Tool> tools;
  // The text is a comma-separated list matched word for word: "music,zoom,,music" gives music and
  // zoom, since the empty part matches no word and the second music is already there. Unknown
  // words, or words with a space beside them, are skipped the same way. A text without a known
  // word gives an empty list, not the default order.
  const std::string& text = value->c_data;
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    const std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    // A tool named twice keeps its first place: one button per tool, so the offers know where they go.
    for (const auto& [word, tool] : kWords)
      if (part == word && std::find(tools.begin(), tools.end(), tool) == tools.end()) tools.push_back(tool);
    // Tested after the part is handled, so the last word, or a text without commas, is still read.
    if (comma == std::string::npos) break;
    // After a trailing comma this equals the text's length, which substr still accepts, answering
    // an empty part.
    start = comma + 1;
  }
  return tools;
}

// ---- catalogue ----------------------------------------------------------------------------------------------------

std::vector<PictureClass>* DataHelper::GetAllPicClass() {
  // Points at the catalogue's own list, so changes made through it are seen by everyone who reads
  // the catalogue; null only when there is no catalogue.
  return Catalogue() ? &Catalogue()->GetAllPicClass() : nullptr;
}
std::vector<PictureData*>* DataHelper::GetPicDatas(const std::string& className) {
  return Catalogue() ? Catalogue()->GetPicDatas(className) : nullptr;
}
std::vector<PictureData*>* DataHelper::GetDailyChoicePicDatas() {
  return Catalogue() ? &Catalogue()->GetDailyChoicePicDatas() : nullptr;
}
std::vector<PictureData*>* DataHelper::GetTop100PicDatas() {
  return Catalogue() ? &Catalogue()->GetTop100PicDatas() : nullptr;
}
std::vector<PictureData*>* DataHelper::GetTopWeekPicDatas() {
  return Catalogue() ? &Catalogue()->GetTopWeekPicDatas() : nullptr;
}
PictureData* DataHelper::GetLongPicData(int allOrder) {
  return Catalogue() ? Catalogue()->GetLongPicData(allOrder) : nullptr;
}

// The flag of the found half decides the direction: a first half at 12 looks for its partner at
// 11, and the second half at 11 looks at 12. The partner goes through the same long-picture
// lookup, so the answer is null when no half is found there.
PictureData* DataHelper::GetOtherHalfLongPicData(int allOrder) {
  const PictureData* half = GetLongPicData(allOrder);
  if (!half) return nullptr;
  return GetLongPicData(half->isFirstLongItemTag ? allOrder - 1 : allOrder + 1);
}

bool DataHelper::TryGetLongPicData(const std::string& picNameID, PictureData*& result) {
  // Cleared first, so each false return leaves the caller with null and not an older record.
  result = nullptr;
  const PictureData* picture = GetPicData(picNameID);
  if (!picture) return false;
  // The id only serves to find the all-order; the record handed back is the one the long-picture
  // lookup holds under that number.
  result = GetLongPicData(picture->c_all_order);
  return result != nullptr;
}

bool DataHelper::GetLongPicDataResult(const std::string& picNameID, bool& isFirstLongPic) {
  // Set before the lookup so that a false return also leaves a defined flag; the flag means
  // something only when the result is true.
  isFirstLongPic = false;
  PictureData* half = nullptr;
  if (!TryGetLongPicData(picNameID, half)) return false;
  isFirstLongPic = half->isFirstLongItemTag;
  return true;
}

bool DataHelper::IsLongPicData(const std::string& picNameID) {
  PictureData* half = nullptr;
  return TryGetLongPicData(picNameID, half);
}

bool DataHelper::IsAnimatePic(const std::string& picNameID) {
  const PictureData* picture = GetPicData(picNameID);
  return picture && picture->IsAnimatePic();
}
bool DataHelper::IsPictureHasNewFlag(const std::string& picNameID) {
  return Catalogue() && Catalogue()->IsPicHasNewFlag(picNameID);
}
std::vector<PictureData*>* DataHelper::GetRecommendedPicture(const std::string& picNameID, int refreshCount,
                                                             int count) {
  return Catalogue() ? &Catalogue()->GetRecommendedPicture(picNameID, refreshCount, count) : nullptr;
}
bool DataHelper::CheckPicIsStoryPic(const std::string& picNameID) {
  // The generic lookup asks the catalogue first and the story pages after it, so a page's id is
  // found here and its record names its own type. An id known to both is judged by its catalogue
  // record, and an unknown id is false.
  const IPicData* picture = GetGenericPicData(picNameID);
  return picture && picture->GetPicDataType() == PicDataType::Storybook;
}
bool DataHelper::IsWallpaperPic(const std::string& picNameID) {
  // Uses the generic lookup too, so story pages answer with their own wallpaper mark.
  const IPicData* picture = GetGenericPicData(picNameID);
  return picture && picture->GetIsWallpaper();
}

// ---- daily pictures -----------------------------------------------------------------------------------------------

const DailyConfig* DataHelper::GetDailyData(engine::DateTime date) {
  // Only year, month and day are passed on, so any time within a day finds the same entry.
  return Daily() ? Daily()->GetDailyData(date.Year(), date.Month(), date.Day()) : nullptr;
}
const DailyConfig* DataHelper::GetDailyData(const std::string& picNameID) {
  return Daily() ? Daily()->GetDailyData(picNameID) : nullptr;
}
// The time of day is cut off before the agent sees the date. False also stands for a missing daily
// agent.
bool DataHelper::AddDailyData(engine::DateTime date) { return Daily() && Daily()->AddDailyConfigure(date.Date()); }
std::optional<DailyRangeInfo> DataHelper::GetDailyRange() { return Daily() ? Daily()->GetDailyRange() : std::nullopt; }
std::optional<DailyRangeInfo> DataHelper::GetTodayDailyRange() {
  return Daily() ? Daily()->GetTodayDailyRange() : std::nullopt;
}
// Goes from the date to the configured picture and then to the player save; a day without an
// entry, or a save not yet loaded, counts as not finished.
bool DataHelper::IsDailyPictureHasFinished(engine::DateTime date) {
  const DailyConfig* daily = GetDailyData(date);
  return daily && IsPictureHasFinished(daily->picNameID);
}
bool DataHelper::IsDailyPictureHasPaintedOrFinished(const std::string& picNameID) {
  // The id must belong to a daily entry first: a painted picture that is no daily picture answers
  // false.
  if (!GetDailyData(picNameID)) return false;
  return IsPictureHasPainted(picNameID) || IsPictureHasFinished(picNameID);
}

engine::DateTime DataHelper::GetLastConfigureInfoTime(engine::DateTime now, bool& overConfigureRange) {
  overConfigureRange = false;
  // Whole days are compared, so the last day counts to its end: with an end date of 10 March at
  // midnight, 10 March 18:30 becomes 10 March and is not past it, while 11 March 00:05 is, and
  // gives 10 March with the flag set.
  const engine::DateTime day = now.Date();
  const std::optional<DailyRangeInfo> range = GetDailyRange();
  // Only the end is held. Without a range, or for a day before it begins, the day comes back
  // unchanged with the flag false.
  if (range && day > range->endDate) {
    overConfigureRange = true;
    return range->endDate;
  }
  return day;
}
