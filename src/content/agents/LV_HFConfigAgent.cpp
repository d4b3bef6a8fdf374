/*
 * Announces banner refreshes to listeners and decides, one banner at a time, whether it can be
 * shown, writing a picture id into the banner where the check finds one.
 */
#include "content/agents/LV_HFConfigAgent.h"

#include <algorithm>

#include "content/catalogue/DataHelper.h"
#include "content/catalogue/DynamicDataHelper.h"
#include "content/catalogue/PictureData.h"
#include "engine/core/application.h"
#include "framework/hubs/GameResponse.h"

// Daily and event banners ask the data facades. While no daily-pictures agent or event configuration is made
// (this version makes neither), the facades answer none and both checks fail.

void LV_HFConfigAgent::RefreshDailyBannerData(engine::DateTime) {
  RaiseEvent(GameResponse::Data::onBannerDataRefreshed);
}

void LV_HFConfigAgent::RefreshData() { RaiseEvent(GameResponse::Data::onBannerDataRefreshed); }

bool LV_HFConfigAgent::CheckBannerConfig(BannerConfig& config, std::vector<const PictureData*>* picDatas) {
  switch (config.type) {
    case BannerConfigType::Daily: {
      const std::optional<DailyRangeInfo> range = DataHelper::GetTodayDailyRange();
      // The day's picture is looked up by the end date of today's range. Without a range or a
      // record the banner fails and keeps the picId it had.
      const DailyConfig* daily = range ? DataHelper::GetDailyData(range->endDate) : nullptr;
      if (!daily) return false;
      config.picId = daily->picNameID;
      return true;
    }
    case BannerConfigType::Facebook: return DynamicDataHelper::GetEventConfig(config.eventId, true) != nullptr;
    case BannerConfigType::Picture:
      if (picDatas && !picDatas->empty()) {
        // The drawn entry leaves picDatas, so the next banner checked with that list cannot draw
        // it again. A null or empty list still passes, with picId unchanged.
        const int index = engine::Random::Range(0, static_cast<int>(picDatas->size()));
        config.picId = (*picDatas)[static_cast<size_t>(index)]->GetPicNameID();
        picDatas->erase(picDatas->begin() + index);
      }
      return true;
    case BannerConfigType::Goto: return config.gotoType != BannerGotoType::None;
    case BannerConfigType::Story: return true;
  }
  return false;
}
