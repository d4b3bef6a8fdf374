/*
 * Interprets values of the remote configuration store for the rest of the program. OnInit loads
 * the values saved by the previous run, subscribes to the refresh and save-checkpoint events and
 * builds the no-thanks table. A refresh rebuilds that table at once, but the special values are
 * only collected, written out at a checkpoint and visible through GetPrevious in a later run.
 * Integer lists are read on demand and then kept, so a refresh does not change a list that is
 * already cached.
 */
#include "content/configuration/ServerConfig.h"

#include <algorithm>
#include <charconv>

#include "framework/IExtraConfig.h"
#include "framework/GlobalData.h"
#include "engine/core/log.h"
#include "engine/io/codec/json.h"
#include "framework/hubs/GameResponse.h"
#include "framework/GamePrefs.h"

namespace {

// Empty pieces are dropped: "a||b" gives a and b. When no separator is left, `end` becomes the
// text size and the next start lies past it, which ends the loop.
std::vector<std::string> SplitNonEmpty(const std::string& text, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find(sep, start), text.size());
    if (end > start) out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

std::optional<int> ParseInt(const std::string& s) {
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be a number, so "12x", " 5", "+5" and values too large for an int all give
  // none.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// A missing value and an empty one look the same to callers.
std::string StoreValue(const std::string& key) {
  return IExtraConfig::Current().GetConfigStr_NoSubKey(key).value_or("");
}

}  // namespace

// ---- NoThanksConfig -------------------------------------------------------------------------------------------

NoThanksConfig NoThanksConfig::Parse(const std::string& text) {
  NoThanksConfig config;
  for (const auto& entry : SplitNonEmpty(text, '|')) {
    const auto pieces = SplitNonEmpty(entry, ';');
    // Because empty pieces vanish, "1;;5" has only two pieces and is skipped instead of being read
    // with a gap.
    if (pieces.size() < 3) continue;
    const auto start = ParseInt(pieces[0]);
    const auto end = ParseInt(pieces[1]);
    const auto seconds = ParseInt(pieces[2]);
    if (!start || !end || !seconds) continue;
    config.m_ConfigInfoList.push_back(ConfigInfo{*start, *end, static_cast<float>(*seconds)});
  }
  return config;
}

float NoThanksConfig::TryGetShowTime(int activeDay) const {
  if (m_ConfigInfoList.empty()) return 0;
  // With "0;3;5|3;7;2", day 2 gives 5 and day 3 gives 2, since the end day is exclusive. Day 9
  // matches nothing and takes the last entry, 2.
  for (const auto& e : m_ConfigInfoList)
    if (e.startActiveDay <= activeDay && activeDay < e.endActiveDay) return e.showTime;
  return m_ConfigInfoList.back().showTime;
}

// ---- SpecialConfig --------------------------------------------------------------------------------------------

const std::vector<std::string>& SpecialConfig::Keys() {
  static const std::vector<std::string> keys{"banner_switch", "btn_order", "resume"};
  return keys;
}

void SpecialConfig::LoadPrevious() {
  const std::string text = GamePrefs::GetString(kPrefsKey, "");
  if (text.empty()) return;
  m_SpecialConfig_previous = engine::TryFromJson<std::map<std::string, std::string>>(text);
  if (!m_SpecialConfig_previous) LOG_WARNING("ServerConfig: the saved next-run values do not parse; none are used");
}

void SpecialConfig::OnRefresh(bool isOnInitDefaultData) {
  // Built-in defaults do not count as received values, so they neither fill the map nor allow a
  // save.
  if (isOnInitDefaultData) return;
  m_HasGetServerConfig = true;
  for (const auto& key : Keys()) {
    const std::string value = StoreValue(key);
    // An empty value keeps what an earlier refresh of this run delivered.
    if (!value.empty()) m_SpecialConfig_current[key] = value;
  }
}

void SpecialConfig::OnSaveCheckPoint() const {
  // Without this test, a run that received nothing would overwrite the saved values with an empty
  // map.
  if (!m_HasGetServerConfig) return;
  // Only this run's values are written; a key that was saved before but not received now drops
  // out. If serialising fails, the stored text is empty, which LoadPrevious treats as nothing
  // saved.
  GamePrefs::SetString(kPrefsKey, engine::ToJson(m_SpecialConfig_current).value_or(""));
}

std::optional<std::string> SpecialConfig::GetPrevious(const std::string& key) const {
  if (key.empty() || !m_SpecialConfig_previous) return std::nullopt;
  const auto it = m_SpecialConfig_previous->find(key);
  if (it == m_SpecialConfig_previous->end()) return std::nullopt;
  return it->second;
}

// ---- FirebaseEventConfig --------------------------------------------------------------------------------------

std::shared_ptr<const std::vector<int>> FirebaseEventConfig::GetInts(const std::string& key) {
  if (key.empty()) return nullptr;
  if (const auto it = m_ConfigDic_int.find(key); it != m_ConfigDic_int.end()) return it->second;
  std::vector<int> values;
  for (const auto& piece : SplitNonEmpty(StoreValue(key), ';'))
    if (const auto v = ParseInt(piece)) values.push_back(*v);
  // Returning before the cache is filled lets a later call find a value that arrives in the
  // meantime.
  if (values.empty()) return nullptr;
  // Duplicates stay: "5;1;5" becomes 1, 5, 5.
  std::sort(values.begin(), values.end());
  auto list = std::make_shared<const std::vector<int>>(std::move(values));
  m_ConfigDic_int[key] = list;
  return list;
}

// ---- ServerConfig ---------------------------------------------------------------------------------------------

void ServerConfig::OnInit() {
  m_SpecialConfig.LoadPrevious();
  const auto refresh = GameResponse::Common::onRefreshExtraConfig.Add(
      [this](std::shared_ptr<RefreshExtraConfigArgs> a) { OnRefreshExtraConfig(std::move(a)); });
  const auto checkpoint = GameResponse::Data::onSaveGameDataCheckPoint.Add(
      [this](std::shared_ptr<SaveGameDataCheckPointArgs>) { m_SpecialConfig.OnSaveCheckPoint(); });
  // Both handlers capture `this`, so the destructor has to run these removals before the object
  // goes away.
  m_Unsubscribe.push_back([refresh] { GameResponse::Common::onRefreshExtraConfig.Remove(refresh); });
  m_Unsubscribe.push_back([checkpoint] { GameResponse::Data::onSaveGameDataCheckPoint.Remove(checkpoint); });
  // The store may already hold a value, so the table is not left waiting for the first refresh.
  RebuildNoThanks();
}

ServerConfig::~ServerConfig() {
  for (auto& unsubscribe : m_Unsubscribe) unsubscribe();
}

void ServerConfig::OnRefreshExtraConfig(std::shared_ptr<RefreshExtraConfigArgs> args) {
  // An event without arguments counts as a real refresh, not as default data.
  m_SpecialConfig.OnRefresh(args && args->isOnInitDefaultData);
  RebuildNoThanks();
}

void ServerConfig::RebuildNoThanks() {
  const std::string text = StoreValue("noThanks_showtime");
  if (text.empty()) {
    // Drops the old table when the value disappears, so that the show time goes back to 0.
    m_NoThanksConfig.reset();
  } else {
    m_NoThanksConfig = NoThanksConfig::Parse(text);
  }
}

float ServerConfig::GetNoThanksShowtime() const {
  return m_NoThanksConfig ? m_NoThanksConfig->TryGetShowTime(GlobalData::activeDayCount()) : 0.f;
}

std::optional<std::string> ServerConfig::GetSpecialConfig(const std::string& key) const {
  return m_SpecialConfig.GetPrevious(key);
}

std::shared_ptr<const std::vector<int>> ServerConfig::GetFirebase_Ints(const std::string& key) {
  return m_FirebaseEventConfig.GetInts(key);
}
