#include "content/agents/LV_HFConfigAgent.h"

#include <algorithm>

#include "content/catalogue/PictureData.h"
#include "engine/core/application.h"
#include "framework/hubs/GameResponse.h"

// No daily-pictures agent is created in this version (DataManager::dailyDataProxy() is none), so no day has daily
// data: a daily banner keeps its picture and fails its check, as the facade's daily queries answer none.

void LV_HFConfigAgent::RefreshDailyBannerData(engine::DateTime) {
  RaiseEvent(GameResponse::Data::onBannerDataRefreshed);
}

void LV_HFConfigAgent::RefreshData() { RaiseEvent(GameResponse::Data::onBannerDataRefreshed); }

bool LV_HFConfigAgent::CheckBannerConfig(BannerConfig& config, std::vector<const PictureData*>* picDatas) {
  switch (config.type) {
    case BannerConfigType::Daily:
      return false;  // no daily data (see above)
    case BannerConfigType::Facebook:
      return false;  // the event configuration never loads in this version, so no event is valid
    case BannerConfigType::Picture:
      if (picDatas && !picDatas->empty()) {
        const int index = engine::Random::Range(0, static_cast<int>(picDatas->size()));
        config.picId = (*picDatas)[static_cast<size_t>(index)]->GetPicNameID();
        picDatas->erase(picDatas->begin() + index);
      }
      return true;
    case BannerConfigType::Goto:
      return config.gotoType != BannerGotoType::None;
    case BannerConfigType::Story:
      return true;
  }
  return false;
}
