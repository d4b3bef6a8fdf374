/*
 * Holds the pacing state for interstitials and the questions asked of it. Refresh writes the
 * limits, Update advances the clock, and the inline tests read both without side effects.
 * GetBackShowInfo_ShouldPlayAD is different: it may store a new game time in the preferences.
 */
#pragma once

#include <memory>

#include "ads_analytics/InterstitialTimeIntervalConfig.h"
#include "engine/core/scoped_connection.h"
#include "framework/SceneSingleton.h"

// The defaults mean no ad; showDirectly matters only when canShow is true.
struct BackAdShowCondition {
  bool canShow = false;
  bool showDirectly = true;
};

enum class InterstitialADShowType { None = 0, Enter = 1, Exit = 2 };

// The interstitial cool-down clock every interstitial trigger consults, the back-to-app decision, and the
// rewarded-video cool-down handed from the extra configuration to the ad front.
class GameAdEnableChecker : public SceneSingleton<GameAdEnableChecker> {
 public:
  static constexpr const char* kBackAdLastCheckTimeKey = "_BackAD_LastCheckTime";

  bool m_IsAdEnable = false, m_Check = false, m_Switch = false;
  int m_FirstPic = 0, m_OnTime = 0, m_StartPic = 0, m_OffTime = 40, m_Entry = 0;
  std::shared_ptr<InterstitialTimeIntervalConfig> m_InterstitialTimeIntervalConfig;
  int m_CurrentFinishPicCount = 0, m_CurrentEnterPicCount = 0;
  bool m_IsInRefreshing = false;
  int m_InsertCD = 30;
  bool beginInsertSwitch = true, endInsertSwitch = true;
  // Starts at 3, so with the default cool-down of 30 the first permission comes after 28 counted
  // seconds.
  int m_InsertClock = 3;

  // Reads the clock alone; m_IsAdEnable plays no part here.
  bool isAdEnable() const { return m_InsertClock > m_InsertCD; }
  bool isAdCD() const { return isAdEnable(); }
  BackAdShowCondition CheckPlayAD_OnBackToApp(float onBackElapseSecond);
  void GetBackShowInfo_ShouldPlayAD(float& backDuration, bool& showDirectly);
  void RefreshConfig() { Refresh(false); }
  bool shouldShowInterstitialAD_OnEnter() const { return !(m_Entry == 1 || m_Entry == -1); }
  bool shouldShowInterstitialAD_OnExit() const { return m_Entry == 1 || m_Entry == 2; }
  InterstitialADShowType GetInterstitialADShowType() const;

  void Update() override;
  void OnDestroy() override;

 protected:
  void OnInit() override;

 private:
  void Refresh(bool isOnInitDefaultData);
  engine::ScopedConnection m_refresh, m_paintStart, m_preFinish;
  // Real time up to which whole seconds have already been counted.
  double m_lastTick = 0;
};
