#pragma once

#include "engine/core/scoped_connection.h"
#include "framework/SceneSingleton.h"

// The permission predicates the ad front asks before every ad: interstitials only once the player has finished
// "inter_start" pictures; rewarded videos and the banner always.
class LV_AdChecker : public SceneSingleton<LV_AdChecker> {
 public:
  static constexpr int kCompletedTutorialPictures = 8;

  bool AllowShowVideoADFunc() const { return true; }
  bool AllowShowBannerADFunc() const { return true; }
  bool AllowShowInterstitialADFunc() const { return m_CurrentFinishPicCount >= m_inter_start; }
  int GetCurrentFinishPicCount() const { return m_CurrentFinishPicCount; }

  int m_CurrentFinishPicCount = 0;
  int m_inter_start = 2;

  void OnDestroy() override;

 protected:
  void OnInit() override;

 private:
  void ReadConfig();
  void CountFinishedPictures();
  engine::ScopedConnection m_dataDone, m_preFinish, m_refresh;
};
