/*
 * Answers feature-switch and tuning questions from the remote configuration, each with its own
 * default for absent or unreadable values. Most answers read the store directly at every call, so
 * they follow its current content. The banner and resume switches go through ServerConfig instead
 * and therefore see the previous run's values. ServerConfig and DataManager are only used if they
 * already exist; asking a question here does not create them.
 */
#include "content/configuration/ServerConfigHelper.h"

#include <charconv>
#include <cstdlib>

#include "framework/IExtraConfig.h"
#include "framework/GlobalData.h"
#include "framework/time/LocalTime.h"
#include "content/catalogue/DataHelper.h"
#include "content/catalogue/DataManager.h"
#include "content/configuration/ServerConfig.h"

namespace {

std::optional<std::string> Value(const std::string& key) { return IExtraConfig::Current().GetConfigStr_NoSubKey(key); }

int IntOr(const std::string& key, int fallback) {
  const auto v = Value(key);
  if (!v || v->empty()) return fallback;
  int out = 0;
  const auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), out);
  // The number must fill the whole text: "15" gives 15, while "1.5" or "15 " gives the fallback.
  return ec == std::errc() && end == v->data() + v->size() ? out : fallback;
}

float FloatOf(const std::optional<std::string>& v, float fallback) {
  if (!v || v->empty()) return fallback;
  char* end = nullptr;
  const float out = std::strtof(v->c_str(), &end);
  // strtof stops at the first character it cannot use, so text such as "10s" ends early and gives
  // the fallback.
  return end == v->c_str() + v->size() ? out : fallback;
}

// The fallback also covers unreadable text: "true" is on with fallback 1 and off with fallback 0.
// A readable number other than 1 is off either way.
bool IsOne(const std::string& key, int fallback) { return IntOr(key, fallback) == 1; }

}  // namespace

// One shared instance, created on first use, through which other code can supply what this helper
// cannot read itself.
ServerConfigHelper::Sources& ServerConfigHelper::Sources::Get() {
  static Sources sources;
  return sources;
}

bool ServerConfigHelper::GetCanShowHintAward() {
  const auto v = Value("hint_balance");
  // An absent value means no limit, whereas an empty or unreadable one becomes a limit of 0 in the
  // next step.
  if (!v) return true;
  const int limit = IntOr("hint_balance", 0);
  const int got = DataHelper::GetAwardHintCount();
  return got < limit;
}

bool ServerConfigHelper::ShouldRecommendPicOnFinishPaint() {
  const int needed = IntOr("newuser_feature", 4000);
  int finished = 0;
  // Without a data manager, player agent or save data the finished count stays 0, so the answer is
  // true only for a threshold of 0 or less.
  if (DataManager* data = DataManager::InstanceNotAutoCreate()) {
    if (LV_PlayerConfigAgent* player = data->playerDataProxy(); player && player->GetSaveData()) {
      for (const auto& p : player->GetSaveData()->myPictures) finished += p->isFinished ? 1 : 0;
    }
  }
  return finished >= needed;
}

bool ServerConfigHelper::GetSetting_AutoSwitch() { return IsOne("auto_switch", 1); }
bool ServerConfigHelper::GetSetting_NumberSwitch() { return IsOne("number_switch", 1); }
bool ServerConfigHelper::GetEnterForegroundInterstitial_MainSwitch() { return IsOne("enterForegroundInterstitial", 0); }

float ServerConfigHelper::GetNoThanks_Showtime() {
  ServerConfig* config = ServerConfig::InstanceNotAutoCreate();
  return config ? config->GetNoThanksShowtime() : 0.f;
}

bool ServerConfigHelper::IsEnterPicture_Rewardvideo() { return IsOne("enterPicture_rewardvideo", 0); }
bool ServerConfigHelper::ShouldPopupLike() { return IsOne("PopupLike_Switch", 0); }

bool ServerConfigHelper::CanPopupLikeNow_OnExitPaint() {
  const auto& source = Sources::Get().paintSecondsSinceStart;
  const std::optional<float> seconds = source ? source() : std::nullopt;
  // With no source set, or a source that has no reading, the answer is no. Otherwise exactly the
  // latency already suffices: 10 seconds passes the default of 10.
  return seconds && *seconds >= static_cast<float>(IntOr("PopupLike_Latency", 10));
}

bool ServerConfigHelper::GetRemovemarkSwitch() { return IsOne("removemark_switch", 1); }

int ServerConfigHelper::GetRoomGroupSortType(const std::string& picNameID) {
  // Storybook pictures sort by type 3; an empty name, an unknown picture or another picture type
  // gives 2.
  if (picNameID.empty()) return 2;
  const IPicData* data = DataHelper::GetGenericPicData(picNameID);
  return data && data->GetPicDataType() == PicDataType::Storybook ? 3 : 2;
}

bool ServerConfigHelper::GetTopBannerSwitch() {
  ServerConfig* config = ServerConfig::InstanceNotAutoCreate();
  if (!config) return true;
  const auto v = config->GetSpecialConfig("banner_switch");
  // The banner is on unless the previous run saved a value other than "1".
  if (!v || v->empty()) return true;
  return *v == "1";
}

std::vector<BottomMainMenuType> ServerConfigHelper::GetAndParseBottomMainMenuTypes() {
  return {BottomMainMenuType::Gallery, BottomMainMenuType::Discovery, BottomMainMenuType::FaceBookAct,
          BottomMainMenuType::Mine};
}

bool ServerConfigHelper::GetResumeSwitch() {
  ServerConfig* config = ServerConfig::InstanceNotAutoCreate();
  const auto v = config ? config->GetSpecialConfig("resume") : std::nullopt;
  // Unlike the banner, a missing value means off here.
  return v && *v == "1";
}

std::shared_ptr<const std::vector<int>> ServerConfigHelper::GetFirebase_Ints(const std::string& key) {
  ServerConfig* config = ServerConfig::InstanceNotAutoCreate();
  return config ? config->GetFirebase_Ints(key) : nullptr;
}

bool ServerConfigHelper::CheckCanSendFirebase(int hour) {
  engine::DateTime registered;
  if (!GlobalData::TryGetRegisterDateTime(registered)) return false;
  return hour >= (LocalTime::Now() - registered).Hours();
}

bool ServerConfigHelper::UseNewNOADPopWindow() { return IsOne("No_ad_type", 0); }
float ServerConfigHelper::NoADCountValue() { return FloatOf(Value("No_ad_time"), 10.f); }

int ServerConfigHelper::UseNewOrOldPaintView() {
  // Only the exact capital letters select a view; absent, empty or other text falls through to 0.
  const std::string v = Value("gameplay_layout").value_or("");
  if (v == "A") return 0;
  if (v == "B") return 1;
  if (v == "C") return 2;
  return 0;  // the desktop app is a device build, never the editor
}

std::string ServerConfigHelper::GetBgMusicName() {
  const std::string v = Value("bg_music").value_or("");
  // Absent and empty values both become "close", so callers do not get an empty name.
  return v.empty() ? "close" : v;
}

bool ServerConfigHelper::GetMiniMapSwitch() { return IsOne("minimap", 1); }

float ServerConfigHelper::GetHintToolDuration() {
  // Unlike the other settings here, this one is looked up under a key and a sub-key.
  return FloatOf(IExtraConfig::Current().GetConfigStr("PopupAdControl", "Duration"), 10.f);
}
