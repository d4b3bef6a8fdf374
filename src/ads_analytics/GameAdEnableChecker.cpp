/*
 * Decides when interstitials may show: it counts real seconds since the last ad, takes its limits
 * from the extra configuration and answers the back-to-app question. OnInit connects the events
 * first, then loads the values once through Refresh, and later configuration events run Refresh
 * again. Update drives the clock that CheckPlayAD_OnBackToApp compares with the cool-down. The
 * callbacks look the instance up at each call and do nothing, or give defaults, when there is
 * none.
 */
#include "ads_analytics/GameAdEnableChecker.h"

#include <algorithm>

#include "ads_analytics/AnalyticsEnvironment.h"
#include "ads_analytics/ExtraConfigManager.h"
#include "ads_analytics/LV_AdMgr.h"
#include "engine/core/time.h"
#include "framework/hubs/GameResponse.h"
#include "framework/GamePrefs.h"

void GameAdEnableChecker::OnInit() {
  m_refresh = GameResponse::Common::onRefreshExtraConfig.Connect([](std::shared_ptr<RefreshExtraConfigArgs> a) {
    GameAdEnableChecker* c = InstanceNotAutoCreate();
    // The flag is set while OnInit runs its own Refresh, so an event raised during that load does
    // not start a second, nested one.
    if (c && !c->m_IsInRefreshing) c->Refresh(a && a->isOnInitDefaultData);
  });
  m_paintStart = GameResponse::Paint::onPaintInitFinish.Connect([](std::shared_ptr<PaintInitFinishArgs>) {
    GameAdEnableChecker* c = InstanceNotAutoCreate();
    if (!c) return;
    c->m_CurrentEnterPicCount++;
    if (c->m_Check && !c->m_IsAdEnable && c->m_CurrentEnterPicCount >= c->m_StartPic) c->m_IsAdEnable = true;
  });
  m_preFinish = GameResponse::Paint::onPreFinishAllPaint.Connect([](std::shared_ptr<PreFinishAllPaintArgs>) {
    GameAdEnableChecker* c = InstanceNotAutoCreate();
    if (!c) return;
    c->m_CurrentFinishPicCount++;
    if (c->m_Check && !c->m_IsAdEnable && c->m_CurrentFinishPicCount >= c->m_FirstPic) c->m_IsAdEnable = true;
  });
  // The remote configuration reads the pacing values as its defaults and hands the fetched ones back here.
  auto& env = AnalyticsEnvironment::Get();
  env.adPacing = [] {
    const GameAdEnableChecker* c = InstanceNotAutoCreate();
    return c ? AdPacingValues{c->m_InsertCD, c->beginInsertSwitch, c->endInsertSwitch} : AdPacingValues{};
  };
  env.setAdPacing = [](bool end, bool begin, int cd) {
    GameAdEnableChecker* c = InstanceNotAutoCreate();
    if (!c) return;
    c->endInsertSwitch = end;
    c->beginInsertSwitch = begin;
    c->m_InsertCD = cd;
  };
  // Refresh(true) loads the AdControl and RewardAdControl values but leaves the interval table
  // alone; the table is built only from later, non-default data.
  m_IsInRefreshing = true;
  Refresh(true);
  m_IsInRefreshing = false;
  m_lastTick = engine::Time::Real();
}

void GameAdEnableChecker::OnDestroy() {
  SceneSingleton<GameAdEnableChecker>::OnDestroy();
  m_refresh = {};
  m_paintStart = {};
  m_preFinish = {};
}

// The cool-down clock counts whole seconds of real time; a long frame counts every second it spanned.
void GameAdEnableChecker::Update() {
  double now = engine::Time::Real();
  while (now - m_lastTick >= 1.0) {
    // Stepping by one second instead of jumping to now keeps the fraction. With a last tick of
    // 10.0 and now at 12.7, the clock gains 2 and 0.7 s carries over.
    m_lastTick += 1.0;
    m_InsertClock++;
  }
  if (!m_IsAdEnable && now > m_OnTime) m_IsAdEnable = true;
}

void GameAdEnableChecker::Refresh(bool isOnInitDefaultData) {
  ExtraConfigManager& cfg = ExtraConfigManager::Instance();
  if (!isOnInitDefaultData) {
    auto text = cfg.GetConfigStr_NoSubKey("timeInterval_interstitial_new");
    // An empty or missing text keeps the table from an earlier refresh.
    if (text && !text->empty()) m_InterstitialTimeIntervalConfig = InterstitialTimeIntervalConfig::Create(*text);
  }
  // GetInt leaves its argument alone for a missing key, so seeding it with the current value keeps
  // the old setting.
  int check = m_Check ? 1 : 0;
  cfg.GetInt("AdControl", "Check", check);
  m_Check = check != 0;
  if (auto sw = cfg.GetConfigStr("AdControl", "Switch")) m_Switch = *sw == "1";
  cfg.GetInt("AdControl", "FirstPic", m_FirstPic);
  cfg.GetInt("AdControl", "StartPic", m_StartPic);
  cfg.GetInt("AdControl", "OffTime", m_OffTime);
  cfg.GetInt("AdControl", "Entry", m_Entry);
  int onTime = m_OnTime;
  cfg.GetInt("AdControl", "OnTime", onTime);
  // Only a changed OnTime withdraws the permission. Going from 0 to 60 at second 20 turns it off
  // until Update sees a time past 60, or a picture count grants it sooner.
  if (onTime != m_OnTime) {
    m_OnTime = onTime;
    m_IsAdEnable = false;
  }
  int cooldown = static_cast<int>(LV_AdMgr::CooldownTime_Video);
  cfg.GetInt("RewardAdControl", "Time", cooldown);
  LV_AdMgr::CooldownTime_Video = static_cast<float>(cooldown);
  if (auto sw = cfg.GetConfigStr("RewardAdControl", "Switch")) LV_AdMgr::m_VideoSwitch = *sw == "1";
}

InterstitialADShowType GameAdEnableChecker::GetInterstitialADShowType() const {
  switch (m_Entry) {
    case -1: return InterstitialADShowType::None;
    case 0: return InterstitialADShowType::Enter;
    case 1: return InterstitialADShowType::Exit;
    // The value 3 has no enumerator; it is Enter and Exit combined (1 | 2), matching the two
    // shouldShowInterstitialAD tests, which both hold for entry 2.
    case 2: return static_cast<InterstitialADShowType>(3);
    default: return InterstitialADShowType::Enter;
  }
}

void GameAdEnableChecker::GetBackShowInfo_ShouldPlayAD(float& backDuration, bool& showDirectly) {
  if (m_InterstitialTimeIntervalConfig) {
    int stored = GamePrefs::GetInt(kBackAdLastCheckTimeKey, 0);
    int gameNow = static_cast<int>(engine::Time::Game());
    // The largest game time seen is stored, so the lookup does not fall back to an earlier row.
    // With 900 stored and a game time of 40, the row for 900 is used and nothing is written.
    int lookup = std::max(stored, gameNow);
    if (m_InterstitialTimeIntervalConfig->TryGetBackDurationAndShowType(static_cast<float>(lookup), backDuration,
                                                                        showDirectly)) {
      if (gameNow > stored) GamePrefs::SetInt(kBackAdLastCheckTimeKey, gameNow);
      return;
    }
  }
  backDuration = static_cast<float>(m_OffTime);
  showDirectly = true;
}

BackAdShowCondition GameAdEnableChecker::CheckPlayAD_OnBackToApp(float onBackElapseSecond) {
  float backDuration = 0;
  bool showDirectly = true;
  GetBackShowInfo_ShouldPlayAD(backDuration, showDirectly);
  // The cool-down must be exceeded, while the absence only has to reach its limit: with a
  // cool-down of 30, the clock must read 31.
  if (m_InsertClock > m_InsertCD && onBackElapseSecond >= backDuration) return {true, showDirectly};
  return {false, true};
}
