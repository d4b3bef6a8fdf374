/*
 * Holds the ad and rating settings as text, starting from built-in defaults and overlaid by
 * whatever the server sends. Init must run first: it counts the active day, fills the defaults and
 * subscribes to the server configuration and to the end of data loading. Both the defaults and
 * each server message raise onRefreshExtraConfig, so listeners can read the values again. When
 * data loading ends, the stored login version decides whether a new user or a version update is
 * reported.
 */
#include "ads_analytics/ExtraConfigManager.h"

#include <charconv>
#include <memory>

#include "ads_analytics/StatisticsHelper.h"
#include "framework/GameUtil.h"
#include "framework/GameVersion.h"
#include "framework/GlobalData.h"
#include "engine/core/log.h"

namespace {

std::unique_ptr<ExtraConfigManager> g_instance;

// Succeeds only if the whole text is a number, and leaves out untouched otherwise: "+5" gives 5,
// while "5x" is refused. The plus is skipped by hand because std::from_chars does not accept one.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
  if (text.empty()) return false;
  T value{};
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  if (*begin == '+') ++begin;  // a leading plus reads as the number
  auto [p, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc() || p != end) return false;
  out = value;
  return true;
}

// The flag tells listeners whether the built-in defaults (true) or a server message (false) caused
// the refresh.
void Raise(bool onInit) {
  RaiseEvent(GameResponse::Common::onRefreshExtraConfig,
             [onInit](RefreshExtraConfigArgs& args) { args.isOnInitDefaultData = onInit; });
}

}  // namespace

ExtraConfigManager& ExtraConfigManager::Instance() {
  if (!g_instance) g_instance.reset(new ExtraConfigManager());
  return *g_instance;
}

void ExtraConfigManager::ResetForTests() {
  // Both handlers capture the instance, so they have to be removed before it is destroyed. Init
  // adds them together, so one token shows that both exist.
  if (g_instance && g_instance->serverToken_) {
    SDK::LV_SDKMgrr::onSDKReceiveServerConfig.Remove(g_instance->serverToken_);
    GameResponse::Common::onDataInitFinish.Remove(g_instance->dataInitToken_);
  }
  g_instance.reset();
}

void ExtraConfigManager::InstallAsCurrent() {
  // The source calls Instance() instead of holding a reference, so it also finds a manager created
  // after a reset.
  IExtraConfig::SetSource([]() -> const IExtraConfig& { return Instance(); });
}

const std::vector<std::string>& ExtraConfigManager::GroupKeys() {
  static const std::vector<std::string> keys{"AdControl", "RewardAdControl", "PopupAdControl", "Rate"};
  return keys;
}

void ExtraConfigManager::Init() {
  // A second call would count the day again and subscribe the handlers twice.
  if (inited_) return;
  inited_ = true;
  CountActiveDay();
  SetDefaults();
  serverToken_ = SDK::LV_SDKMgrr::onSDKReceiveServerConfig.Add(
      [this](const SDK::ServerConfigMap* map) { OnSDKReceiveServerConfig(map); });
  dataInitToken_ = GameResponse::Common::onDataInitFinish.Add(
      [this](const std::shared_ptr<DataInitFinishArgs>&) { OnDataInitFinish(); });
}

// An active day count of zero marks a new user and fixes the registration time, so this must be
// tested before the count is raised below.
void ExtraConfigManager::CountActiveDay() {
  engine::DateTime now = LocalTime::Now();
  if (GlobalData::activeDayCount() == 0) {
    GlobalData::isNewUser = true;
    GlobalData::SetRegisterDateTime(now);
  }
  // Compares day numbers, not elapsed hours, and adds one however long the gap: a last login on
  // day 100 and a start on day 103 add 1. A second start on the same day, or a clock set back,
  // adds nothing.
  if (LocalTime::DayNumber(now) - LocalTime::DayNumber(GlobalData::lastLoginDateTime()) > 0) {
    GlobalData::setActiveDayCount(GlobalData::activeDayCount() + 1);
    GlobalData::setLastLoginDateTime(now);
  }
}

void ExtraConfigManager::SetDefaults() {
  static const std::vector<std::tuple<const char*, const char*, const char*>> kDefaults = {
      {"AdControl", "Switch", "1"},
      {"AdControl", "FirstPic", "1"},
      {"AdControl", "OnTime", "5"},
      {"AdControl", "StartPic", "1"},
      {"AdControl", "OffTime", "40"},
      {"AdControl", "Entry", "0"},
      {"RewardAdControl", "Switch", "1"},
      {"RewardAdControl", "Time", "30"},
      {"PopupAdControl", "Switch", "1"},
      {"PopupAdControl", "OnTime", "240"},
      {"PopupAdControl", "PaintTime", "90"},
      {"PopupAdControl", "Times", "2"},
      {"PopupAdControl", "Duration", "10"},
      {"Rate", "RateSwitch", "1"},
      {"Rate", "FirstRate", "2"},
      {"Rate", "LoopRate", "2"},
  };
  // The defaults go into the same maps that server values later overwrite, so an entry the server
  // never names keeps its default.
  for (const auto& [key, sub, value] : kDefaults) m_AdConfig_SubKey_Dic[key][sub] = value;
  m_AdConfig_NoSubKey_Dic["noThanks_showtime"] = "0;2;1|2;4;2|4;60;3";
  Raise(true);
}

std::optional<std::string> ExtraConfigManager::GetConfigStr(const std::string& key, const std::string& subKey) const {
  if (key.empty() || subKey.empty()) return std::nullopt;
  auto group = m_AdConfig_SubKey_Dic.find(key);
  if (group == m_AdConfig_SubKey_Dic.end()) return std::nullopt;
  auto it = group->second.find(subKey);
  if (it == group->second.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> ExtraConfigManager::GetConfigStr_NoSubKey(const std::string& key) const {
  if (key.empty()) return std::nullopt;
  auto it = m_AdConfig_NoSubKey_Dic.find(key);
  if (it == m_AdConfig_NoSubKey_Dic.end()) return std::nullopt;
  return it->second;
}

// The caller presets result as its fallback, which stays when the entry is missing or is not a
// whole number, such as "2.5". The other three getters work the same way, with the float ones
// accepting fractions.
void ExtraConfigManager::GetInt(const std::string& key, const std::string& subKey, int& result) const {
  if (auto v = GetConfigStr(key, subKey)) ParseNumber(*v, result);
}
void ExtraConfigManager::GetFloat(const std::string& key, const std::string& subKey, float& result) const {
  if (auto v = GetConfigStr(key, subKey)) ParseNumber(*v, result);
}
void ExtraConfigManager::GetInt_NoSubKey(const std::string& key, int& result) const {
  if (auto v = GetConfigStr_NoSubKey(key)) ParseNumber(*v, result);
}
void ExtraConfigManager::GetFloat_NoSubKey(const std::string& key, float& result) const {
  if (auto v = GetConfigStr_NoSubKey(key)) ParseNumber(*v, result);
}

void ExtraConfigManager::OnSDKReceiveServerConfig(const SDK::ServerConfigMap* msgDic) {
  if (!msgDic) return;
  const auto& groups = GroupKeys();
  for (const auto& [key, value] : *msgDic) {
    if (!value || value->empty()) continue;  // an empty value never erases a stored one
    // Only the names in GroupKeys are split into sub-keys; other values are stored whole, commas
    // included.
    if (std::find(groups.begin(), groups.end(), key) == groups.end()) {
      m_AdConfig_NoSubKey_Dic[key] = *value;
      continue;
    }
    std::vector<std::string> items;
    size_t start = 0;
    while (start <= value->size()) {
      size_t comma = value->find(',', start);
      if (comma == std::string::npos) comma = value->size();
      // Empty pieces are skipped, so "Switch,1,,OnTime,5," yields four items: Switch, 1, OnTime
      // and 5.
      if (comma > start) items.push_back(value->substr(start, comma - start));
      start = comma + 1;
    }
    if (items.empty() || items.size() % 2 != 0) continue;  // the whole value is dropped
    auto& group = m_AdConfig_SubKey_Dic[key];
    // Pairs are merged into the group: "OnTime,8" changes OnTime to 8 and leaves the group's other
    // entries as they were.
    for (size_t i = 0; i < items.size(); i += 2) group[items[i]] = items[i + 1];
  }
  // Raised once after the whole message is stored, so listeners do not see it half applied.
  Raise(false);
  StatisticsHelper::CheckAndSendFirebasePlayDaysAndRegisterDays();
}

// Relies on CountActiveDay having set isNewUser for a first start. An existing user's update is
// reported only when a previous version is stored and CompareVersion answers Smaller for it.
void ExtraConfigManager::OnDataInitFinish() {
  std::string version;
  if (SDK::LV_SDKMgrr* sdk = SDK::LV_SDKMgrr::Instance()) version = sdk->GetAppVersion();
  if (GlobalData::isNewUser) {
    StatisticsHelper::Send_NewUserLogin(version);
  } else {
    std::string last = GlobalData::lastLoginGameVersion();
    if (!last.empty() && GameVersion::CompareVersion(last) == VersionCompareResult::Smaller)
      StatisticsHelper::Send_GameVersionUpdate(last);
  }
  // Stored last, because the comparison above needs the version of the previous login.
  GlobalData::setLastLoginGameVersion(version);
}
