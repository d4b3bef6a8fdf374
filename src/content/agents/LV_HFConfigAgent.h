#pragma once

#include <vector>

#include "content/configuration/ConfigSections.h"
#include "content/agents/LV_ConfigAgent.h"

class PictureData;

// The gallery's banner carousel. This version fills no banners, so the list stays empty for the run; the daily
// banner refresh and the per-banner check are kept for when it does.
class LV_HFConfigAgent : public LV_ConfigAgent {
 public:
  void Load() override { m_IsDone = true; }

  std::vector<BannerConfig>& GetTodayBannerConfigs() { return m_BannerConfigs; }
  // Points the first daily banner at the day's picture when that day has one; announces the refresh always.
  void RefreshDailyBannerData(engine::DateTime date);
  // Announces a refresh of the banners.
  void RefreshData();
  // Whether the banner can be shown, filling its picture where its type needs one (a picture banner takes a
  // random picture out of picDatas).
  static bool CheckBannerConfig(BannerConfig& config, std::vector<const PictureData*>* picDatas);

  // The banner types a refresh keeps in place without checking them again.
  static constexpr BannerConfigType m_BannerType_NotRemoveAndNotCheckOnRefresh[] = {
      BannerConfigType::Daily, BannerConfigType::Picture, BannerConfigType::Goto, BannerConfigType::Story};

 private:
  std::vector<BannerConfig> m_BannerConfigs;
};
