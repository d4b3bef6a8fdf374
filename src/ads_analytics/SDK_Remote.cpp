/*
 * Loads the remote configuration and hands its values to the ad pacing, the promotion and the
 * social-activity store. InitializeFirebaseRemote sets defaults and starts the fetch;
 * FetchComplete activates a successful one and calls the stored callback. ApplyRemoteValues then
 * reads the values in a task posted to the main thread, sets the pacing at once and parks the two
 * records. OnFrame delivers the parked records once the environment reports its data loaded.
 */
#include "ads_analytics/SDK_Remote.h"

#include <ctime>

#include "ads_analytics/AnalyticsEnvironment.h"
#include "engine/core/log.h"
#include "platform/remote_config_service.h"

namespace {

using Service = platform::RemoteConfigService;

std::function<void(bool)> m_OnDataLoaded;
// Holds the latest parsed promotion; the getters return pointers into it, so a later read or Reset
// changes or ends what a kept pointer shows.
std::optional<CrossPromotionRemote> m_crossPromotionRemote;
std::optional<Remote_FaceBookActivityInfo> m_Remote_FaceBookActivityInfo;
// Separate copies waiting for the data load, so reading the configuration again does not disturb a
// record that is still to be delivered.
std::optional<CrossPromotionRemote> g_pendingPromotion;
std::optional<Remote_FaceBookActivityInfo> g_pendingActivity;

std::string UtcText(int64_t ms) {
  // Drops the milliseconds before formatting: 1500 becomes second 1 and prints as 1970-01-01
  // 00:00:01.
  std::time_t t = static_cast<std::time_t>(ms / 1000);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

// The outcome argument is only logged. The service's last fetch status decides what follows:
// pending or failed returns before activation, so the callback does not run and the pacing stays
// as it was.
void FetchComplete(Service::FetchOutcome outcome) {
  switch (outcome) {
    case Service::FetchOutcome::Cancelled: LOG_INFO("Fetch canceled."); break;
    case Service::FetchOutcome::Faulted: LOG_INFO("Fetch encountered an error."); break;
    case Service::FetchOutcome::Completed: LOG_INFO("Fetch completed successfully!"); break;
  }
  Service::Info info = Service::Get().GetInfo();
  switch (info.last_fetch_status) {
    case Service::LastFetchStatus::Pending: LOG_INFO("Latest Fetch call still pending."); return;
    case Service::LastFetchStatus::Failure:
      if (info.last_fetch_failure_reason == Service::FetchFailureReason::Throttled)
        LOG_INFO("Fetch throttled until " + UtcText(info.throttled_end_time_ms));
      else if (info.last_fetch_failure_reason == Service::FetchFailureReason::Error)
        LOG_INFO("Fetch failed for unknown reason");
      return;
    case Service::LastFetchStatus::Success: break;
  }
  Service::Get().ActivateAsync([](bool) {
    // The status is read again once activation ends, and that result, not the activation's own
    // flag, is passed on.
    bool success = Service::Get().GetInfo().last_fetch_status == Service::LastFetchStatus::Success;
    if (m_OnDataLoaded) m_OnDataLoaded(success);
  });
  LOG_INFO("Remote data loaded and ready (last fetch time " + UtcText(info.fetch_time_ms) + ").");
}

}  // namespace

void SDK_Remote::InitializeFirebaseRemote(std::function<void(bool)> onDataLoaded) {
  // Stored before the fetch starts, so the completion finds it however soon it comes.
  m_OnDataLoaded = std::move(onDataLoaded);
  // The current pacing becomes the service's defaults, so the local values and the remote
  // fallbacks agree.
  AdPacingValues pacing = AnalyticsEnvironment::Get().adPacing();
  Service::Get().SetDefaultsAsync({
      {config_insert_cd, int64_t{pacing.insertCD}},
      {config_begin_insert_switch, pacing.beginInsertSwitch},
      {config_end_insert_switch, pacing.endInsertSwitch},
      {config_promotion, std::string()},
      {config_facebook_activity, std::string()},
  });
  FetchDataAsync();
}

void SDK_Remote::FetchDataAsync() {
  LOG_INFO("Fetching data...");
  Service::Get().FetchAsync(0, &FetchComplete);
}

int SDK_Remote::GetConfigInsertCD() {
  try {
    int v = static_cast<int>(Service::Get().GetLong(config_insert_cd));
    LOG_INFO("GetConfigInsertCD:" + std::to_string(v));
    return v;
  } catch (const std::exception& e) {
    LOG_ERROR(std::string("GetConfigInsertCD:ex") + e.what());
    // Used when reading the value throws; the two switches below likewise fall back to true.
    return 30;
  }
}

bool SDK_Remote::GetConfigBeginInsertSwitch() {
  try {
    bool v = Service::Get().GetBool(config_begin_insert_switch);
    LOG_INFO(std::string("GetConfigBeginInsertSwitch:") + (v ? "True" : "False"));
    return v;
  } catch (const std::exception& e) {
    LOG_ERROR(std::string("GetConfigBeginInsertSwitch:ex") + e.what());
    return true;
  }
}

bool SDK_Remote::GetConfigEndInsertSwitch() {
  try {
    bool v = Service::Get().GetBool(config_end_insert_switch);
    LOG_INFO(std::string("GetConfigEndInsertSwitch:") + (v ? "True" : "False"));
    return v;
  } catch (const std::exception& e) {
    LOG_ERROR(std::string("GetConfigEndInsertSwitch:ex") + e.what());
    return true;
  }
}

const CrossPromotionRemote* SDK_Remote::GetCrossPromotionRemote() {
  try {
    std::string text = Service::Get().GetString(config_promotion);
    LOG_INFO("config_promotion json:" + text);
    m_crossPromotionRemote = CrossPromotionRemote::FromJson(text);
  } catch (const std::exception& e) {
    // A text that fails to parse also drops the record from an earlier read, so callers get null
    // instead of stale data.
    m_crossPromotionRemote.reset();
    LOG_ERROR(std::string("GetCrossPromotionRemote:") + e.what());
  }
  return GetPromotionRemote();
}

const Remote_FaceBookActivityInfo* SDK_Remote::GetRemote_FaceBookActivityInfo() {
  try {
    std::string text = Service::Get().GetString(config_facebook_activity);
    LOG_INFO("config_facebook_activity json:" + text);
    m_Remote_FaceBookActivityInfo = Remote_FaceBookActivityInfo::FromJson(text);
  } catch (const std::exception& e) {
    m_Remote_FaceBookActivityInfo.reset();
    LOG_ERROR(std::string("Get m_Remote_FaceBookActivityInfo:") + e.what());
  }
  return m_Remote_FaceBookActivityInfo ? &*m_Remote_FaceBookActivityInfo : nullptr;
}

// Returns the record of the last GetCrossPromotionRemote call without reading the service again;
// null before the first one.
const CrossPromotionRemote* SDK_Remote::GetPromotionRemote() {
  return m_crossPromotionRemote ? &*m_crossPromotionRemote : nullptr;
}

void SDK_Remote::ApplyRemoteValues(bool) {
  AnalyticsEnvironment::Get().postToMain([] {
    try {
      auto& env = AnalyticsEnvironment::Get();
      bool begin = GetConfigBeginInsertSwitch();
      bool end = GetConfigEndInsertSwitch();
      int cd = GetConfigInsertCD();
      // setAdPacing takes the end switch before the begin switch, the reverse of the order they
      // are read in; both are bool, so a swap would compile unnoticed.
      env.setAdPacing(end, begin, cd);
      if (const CrossPromotionRemote* promotion = GetCrossPromotionRemote()) {
        LOG_INFO("promotionConfig Debug---->");
        LOG_INFO("promotionConfig Debug----> android_languages:" + promotion->android_languages);
        LOG_INFO("promotionConfig Debug----> current_language:" + env.currentLanguageName());
        g_pendingPromotion = *promotion;
      } else {
        LOG_ERROR("promotionConfig m_promotionConfig is null");
      }
      if (const Remote_FaceBookActivityInfo* activity = GetRemote_FaceBookActivityInfo()) g_pendingActivity = *activity;
      // Tries delivery right away; if the data is not loaded yet, the per-frame poll does it
      // later.
      OnFrame();
    } catch (...) {
      // A failure while applying is dropped; the steps after it do not run.
    }
  });
}

void SDK_Remote::OnFrame() {
  if (!g_pendingPromotion && !g_pendingActivity) return;
  auto& env = AnalyticsEnvironment::Get();
  if (!env.dataLoaded()) return;
  if (g_pendingPromotion) {
    CrossPromotionRemote promotion = std::move(*g_pendingPromotion);
    // Emptied before processing, because a moved-from optional still counts as filled. It also
    // means a throw in processPromotion does not repeat the same record each frame.
    g_pendingPromotion.reset();
    bool on = promotion.android_open && promotion.ShowsInLanguage(env.currentLanguageName());
    // Null is passed when the promotion is closed or the language is not listed, so the
    // environment is told in both cases. The pointer refers to a local and ends with this block.
    env.processPromotion(on ? &promotion : nullptr);
  }
  if (g_pendingActivity) {
    Remote_FaceBookActivityInfo activity = std::move(*g_pendingActivity);
    g_pendingActivity.reset();
    env.storeFaceBookActivity(activity);
  }
}

void SDK_Remote::Reset() {
  // A fetch still under way is not cancelled, but its completion finds no callback to run.
  m_OnDataLoaded = nullptr;
  m_crossPromotionRemote.reset();
  m_Remote_FaceBookActivityInfo.reset();
  g_pendingPromotion.reset();
  g_pendingActivity.reset();
}
