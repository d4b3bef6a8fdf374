/*
 * Answers questions from the rest of the program about the player, the language, the
 * configuration, covers and banners by passing them to the agents that DataManager holds. Player
 * reads go through Player() and changes through PlayerToChange(), while the other queries look the
 * registry up without creating it and fall back to a default when it or its agent is absent. Some
 * work is done here: counting days since the first open, matching the promotion's language list,
 * choosing a language column, turning escaped line breaks into real ones, and the shared click
 * cooldown.
 */
#include <algorithm>
#include <cctype>
#include <charconv>

#include "content/configuration/CrossPromotionRemote.h"
#include "storage/Remote_FaceBookActivityInfo.h"
#include "framework/GlobalData.h"
#include "framework/time/LocalTime.h"
#include "content/catalogue/DataHelper.h"
#include "content/catalogue/DataManager.h"
#include "content/agents/LV_GlobalConfigAgent.h"
#include "content/agents/LV_HFConfigAgent.h"
#include "content/agents/LV_LanguageAgent.h"
#include "content/agents/LV_TopRollConfigAgent.h"
#include "content/agents/LoadedPlayerSave.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "framework/hubs/LorviResponse.h"
#include "content/agents/LV_PlayerConfigAgent.h"
#include "storage/StorageName.h"

namespace {

// Queries answer neutrally until the save is loaded; changes made before it are dropped with a warning.
LV_PlayerConfigAgent* Player() { return LoadedPlayerSave(); }
LV_PlayerConfigAgent* PlayerToChange(const char* change) { return LoadedPlayerSaveToChange(change); }
// InstanceNotAutoCreate keeps a plain text query from creating the registry as a side effect;
// callers must handle null.
LV_LanguageAgent* Language() {
  DataManager* data = DataManager::InstanceNotAutoCreate();
  return data ? data->languageProxy() : nullptr;
}

// Tries the enum values from 0 up to indonesia and compares names exactly, so the caller has to
// trim and lower-case first. It relies on indonesia having the highest value: a language numbered
// after it would not be found until the bound is moved.
std::optional<LanguageType> LanguageFromName(std::string_view name) {
  for (int i = 0; i <= static_cast<int>(LanguageType::indonesia); ++i)
    if (LanguageTypeName(static_cast<LanguageType>(i)) == name) return static_cast<LanguageType>(i);
  return std::nullopt;
}

}  // namespace

MyPictureInfo* DataHelper::GetMyPic(const std::string& id) { return Player() ? Player()->GetMyPic(id) : nullptr; }
bool DataHelper::IsPictureHasPainted(const std::string& id) { return Player() && Player()->IsPictureHasPainted(id); }
bool DataHelper::IsPictureHasFinished(const std::string& id) { return Player() && Player()->IsPictureHasFinished(id); }
bool DataHelper::IsPictureHasRemoveWatermark(const std::string& id) {
  return Player() && Player()->IsPictureHasRemoveWatermark(id);
}
// Coins and ad tokens are one balance, read from the same field of the save.
int DataHelper::GetCoin() { return GetAdToken(); }
int DataHelper::GetAdToken() { return Player() ? Player()->AdToken() : 0; }
int DataHelper::GetBucketCount() { return Player() ? Player()->BucketCount() : 0; }
int DataHelper::GetAwardHintCount() { return Player() ? Player()->HintCount() : 0; }
void DataHelper::SetAwardHintCount(int count, bool triggerCallback) {
  if (auto* player = PlayerToChange("SetAwardHintCount")) player->SetHintCount(count, triggerCallback);
}
bool DataHelper::GetGDPRStatus() { return Player() && Player()->GDRP(); }
void DataHelper::SetGDPRStatus(bool consent) {
  if (auto* player = PlayerToChange("SetGDPRStatus")) player->GDRP(consent);
}
bool DataHelper::GetIsEditChatStatus() { return Player() && Player()->IsEditChat(); }
void DataHelper::SetEditChatStatus(bool value) {
  if (auto* player = PlayerToChange("SetEditChatStatus")) player->IsEditChat(value);
}
bool DataHelper::IsPicMyLike(const std::string& id) { return Player() && Player()->IsPicMyLike(id); }
bool DataHelper::IsTalkTexMyLike(int talkID) { return Player() && Player()->IsTalkTexMyLike(talkID); }
// Returns a copy, so edits by the caller do not reach the agent. As the agent finds or adds,
// asking about an unknown picture can create an entry there; without the agent a default layout is
// built and stored nowhere.
TalkTextPosData DataHelper::GetTalkTextPosData(const std::string& picNameID) {
  DataManager* data = DataManager::InstanceNotAutoCreate();
  if (LV_ConfigAgentImp* config = data ? data->configProxy() : nullptr) return config->FindOrAddTalkTextPos(picNameID);
  TalkTextPosData layout;
  layout.pic = picNameID;
  layout.Init();
  return layout;
}

bool DataHelper::IsContainSharePicTalkText(const std::string& id) {
  return Player() && Player()->IsContainSharePicTalkText(id);
}
void DataHelper::RecordPictureEnterCount(const std::string& id) {
  if (auto* player = PlayerToChange("RecordPictureEnterCount")) player->RecordPictureEnterCount(id);
}
int DataHelper::GetPictureEnterCount(const std::string& id) {
  return Player() ? Player()->GetPictureEnterCount(id) : 0;
}
std::optional<std::string> DataHelper::GetLastPaintingPicNameID_OnQuit() {
  return GlobalData::lastPaintingPicNameID_OnQuit();
}

// Counts elapsed whole days, not calendar dates: 47 hours after the first open gives 1, even if
// midnight passed twice. A device clock set back before the first open gives 0 or a negative
// number, so callers should not assume a positive result.
int DataHelper::GetDisFirstOpenDays() {
  if (!Player()) return 0;
  const std::string tick = SaveTextOf(Player()->FirstOpenTick());
  int64_t seconds = 0;
  auto [end, ec] = std::from_chars(tick.data(), tick.data() + tick.size(), seconds);
  // from_chars stops quietly at the first character that is not a digit, so the end check is what
  // rejects text such as 123abc. The error code covers text without a leading number and values
  // too large for 64 bits.
  if (tick.empty() || ec != std::errc() || end != tick.data() + tick.size()) {
    LOG_WARNING("DataHelper: the first-open tick '" + StorageName::Printable(tick) +
                "' is not a number; counting day 0");
    return 0;
  }
  // The stored tick is in UTC seconds, so it is moved to local time before it is compared with the
  // local now; mixing the two would shift the count by the time zone offset.
  const engine::DateTime firstOpen = LocalTime::LocalFromUtcSeconds(seconds);
  const engine::DateTime now = LocalTime::Now();
  const int days = static_cast<int>((now - firstOpen).Days());
  LOG_INFO("first open: " + firstOpen.ToString() + ", now: " + now.ToString());
  LOG_INFO("days since the first open: " + std::to_string(days));
  return days;
}

// Turns the promotion on if the current language is in the comma-separated list, copying the
// settings at the first match. Otherwise just the switch is turned off and the other settings keep
// their earlier values.
void DataHelper::ProcessPromotionRemoteConfig(const CrossPromotionRemote& config) {
  LV_PlayerConfigAgent* player = PlayerToChange("ProcessPromotionRemoteConfig");
  if (!player) return;
  const LanguageType current = GetCurrentLanguage();
  if (config.android_open) {
    // For "English, thai" the first pass finds the comma at 7 and tests "english"; start becomes 8
    // and the second pass takes " thai", trims it to "thai", and ends because no further comma is
    // found.
    size_t start = 0;
    for (;;) {
      const size_t comma = config.android_languages.find(',', start);
      std::string part = config.android_languages.substr(start, comma == std::string::npos ? comma : comma - start);
      // The parameter is unsigned char because tolower is undefined for negative values, which
      // plain char can hold for bytes outside ASCII.
      std::transform(part.begin(), part.end(), part.begin(), [](unsigned char c) { return std::tolower(c); });
      const auto first = part.find_first_not_of(" \t\r\n");
      // A part made of blanks becomes empty. Otherwise " thai " has its first letter at 1 and its
      // last at 4, so 4 - 1 + 1 = 4 characters are kept.
      part = first == std::string::npos ? "" : part.substr(first, part.find_last_not_of(" \t\r\n") - first + 1);
      // A language this build does not know is skipped: the list may name languages of later versions.
      if (auto language = LanguageFromName(part); language && *language == current) {
        player->OpenCrossPromotion(true);
        player->OpenCrossPromotionURL(config.android_url);
        player->Open_cross_condition_days(config.open_condition_days);
        player->Cross_condition_days(config.condition_days);
        player->Check_open_promotionMin(config.check_open_promotionMin);
        player->Check_close_promotionMin(config.check_close_promotionMin);
        player->Open_cross_condition_finishCount(config.open_condition_finishCount);
        player->Cross_condition_finishCount(config.condition_finishCount);
        player->Big_banner_promotin_icon(config.big_banner_promotin_icon);
        player->Small_promotion_icon(config.small_promotion_icon);
        player->Open_big_banner_promotin_icon(config.open_big_banner_promotin_icon);
        player->Open_small_promotion_icon(config.open_small_promotion_icon);
        // Raised after the settings are stored, so handlers read the new values. Turning the
        // promotion off below raises nothing.
        if (LorviResponse::OnProcessPromotionRemoteConfigEnd.HasHandlers())
          LorviResponse::OnProcessPromotionRemoteConfigEnd();
        return;
      }
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  // Reached when the promotion is closed for Android or no listed language matches the current
  // one.
  player->OpenCrossPromotion(false);
}

// The player agent gets its own shared copy, so the caller's object may go away after the call.
void DataHelper::ProcessPromotionRemoteConfig(const Remote_FaceBookActivityInfo& info) {
  if (auto* player = PlayerToChange("ProcessPromotionRemoteConfig"))
    player->FacebookActivityInfo(std::make_shared<Remote_FaceBookActivityInfo>(info));
}

std::string DataHelper::GetLocalizationText(const std::string& key) {
  return Language() ? Language()->GetText(key) : "";
}
LanguageType DataHelper::GetCurrentLanguage() {
  return Language() ? Language()->currentLanguage() : LanguageType::english;
}

// The language's number is the index into the table, so the order of the columns must follow
// LanguageType. There are 17 entries, 0 to 16; a number outside them falls back to c_english, and
// the bound must grow with the table.
std::string DataHelper::GetLanguageText() {
  static const char* const kColumns[] = {"c_english",    "c_chs",      "c_cht",     "c_german",   "c_spanish",
                                         "c_french",     "c_hindi",    "c_italian", "c_japanese", "c_korean",
                                         "c_portuguese", "c_russian",  "c_swedish", "c_thai",     "c_turkish",
                                         "c_vietnamese", "c_indonesia"};
  const int language = static_cast<int>(GetCurrentLanguage());
  return language >= 1 && language <= 16 ? kColumns[language] : kColumns[0];
}

// Replaces a backslash followed by n with one line break, so the four characters a\nb become
// three. No value means there is no such entry, which callers can tell from an entry with empty
// text.
std::optional<std::string> DataHelper::GetGlobalConfigStr(int id) {
  DataManager* data = DataManager::InstanceNotAutoCreate();
  const GlobalConfig* entry = data && data->globalDataProxy() ? data->globalDataProxy()->GetGlobalConfig(id) : nullptr;
  if (!entry) return std::nullopt;
  std::string text;
  for (size_t i = 0; i < entry->c_data.size(); ++i) {
    // The length test comes before the look at the next character, so a backslash at the very end
    // is copied as it is.
    if (entry->c_data[i] == '\\' && i + 1 < entry->c_data.size() && entry->c_data[i + 1] == 'n') {
      text += '\n';
      ++i;
    } else {
      text += entry->c_data[i];
    }
  }
  return text;
}

std::shared_ptr<const std::vector<CoverConfig>> DataHelper::GetTodayCoverList() {
  DataManager* data = DataManager::InstanceNotAutoCreate();
  return data && data->coverDataProxy() ? data->coverDataProxy()->GetTodayCoverList() : nullptr;
}

// The pointer refers to the agent's list and is not owned by the caller. Null means there is no
// banner agent, as distinct from an empty list.
const std::vector<BannerConfig>* DataHelper::GetTodayBannerConfigs() {
  DataManager* data = DataManager::InstanceNotAutoCreate();
  return data && data->bannerDataProxy() ? &data->bannerDataProxy()->GetTodayBannerConfigs() : nullptr;
}

void DataHelper::RefreshBanner(engine::DateTime date) {
  DataManager* data = DataManager::InstanceNotAutoCreate();
  if (data && data->bannerDataProxy()) data->bannerDataProxy()->RefreshDailyBannerData(date);
}

bool DataHelper::CheckAndSetClickGolalCD() {
  const double now = engine::Time::Game();
  if (now - lastGlobalClickTime < globalClickCD) return false;
  lastGlobalClickTime = now;
  return true;
}
