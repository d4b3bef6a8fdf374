/*
 * Installs the three permission functions that LV_AdMgr holds, and keeps a count of finished
 * pictures and the inter_start setting. The count is taken from the save when data loading ends
 * and raised by each pre-finish event; the setting is read at init and again on each config
 * refresh.
 */
#include "ads_analytics/LV_AdChecker.h"

#include "ads_analytics/EventMgr.h"
#include "ads_analytics/ExtraConfigManager.h"
#include "ads_analytics/LV_AdMgr.h"
#include "content/catalogue/DataManager.h"
#include "framework/hubs/GameResponse.h"
#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/agents/LoadedPlayerSave.h"

void LV_AdChecker::OnInit() {
  // These lambdas look the checker up at each call and hold no pointer to it, so a call made when
  // no checker exists allows the ad.
  LV_AdMgr::allowShowVideoADFunc = [] {
    LV_AdChecker* c = InstanceNotAutoCreate();
    return !c || c->AllowShowVideoADFunc();
  };
  LV_AdMgr::allowShowBannerADFunc = [] {
    LV_AdChecker* c = InstanceNotAutoCreate();
    return !c || c->AllowShowBannerADFunc();
  };
  LV_AdMgr::allowShowInterstitialADFunc = [] {
    LV_AdChecker* c = InstanceNotAutoCreate();
    return !c || c->AllowShowInterstitialADFunc();
  };
  m_dataDone = GameResponse::Common::onDataInitFinish.Connect([](std::shared_ptr<DataInitFinishArgs>) {
    if (LV_AdChecker* c = InstanceNotAutoCreate()) c->CountFinishedPictures();
  });
  m_preFinish = GameResponse::Paint::onPreFinishAllPaint.Connect([](std::shared_ptr<PreFinishAllPaintArgs>) {
    LV_AdChecker* c = InstanceNotAutoCreate();
    if (!c) return;
    c->m_CurrentFinishPicCount++;
    if (c->m_CurrentFinishPicCount >= kCompletedTutorialPictures) EventMgr::SendStandard_CompletedTutorial();
  });
  m_refresh = GameResponse::Common::onRefreshExtraConfig.Connect([](std::shared_ptr<RefreshExtraConfigArgs>) {
    if (LV_AdChecker* c = InstanceNotAutoCreate()) c->ReadConfig();
  });
  ReadConfig();
}

void LV_AdChecker::OnDestroy() {
  SceneSingleton<LV_AdChecker>::OnDestroy();
  LV_AdMgr::allowShowVideoADFunc = LV_AdMgr::allowShowInterstitialADFunc = LV_AdMgr::allowShowBannerADFunc = nullptr;
  m_dataDone = {};
  m_preFinish = {};
  m_refresh = {};
}

void LV_AdChecker::ReadConfig() { ExtraConfigManager::Instance().GetInt_NoSubKey("inter_start", m_inter_start); }

void LV_AdChecker::CountFinishedPictures() {
  // With no loaded save the count stays as it is. Otherwise it is replaced, not added to, so a
  // repeated data load doesn't count a picture twice.
  LV_PlayerConfigAgent* agent = LoadedPlayerSave();
  if (!agent) return;
  int finished = 0;
  for (const auto& pic : agent->GetAllMyPic(true))
    if (pic && pic->isFinished) finished++;
  m_CurrentFinishPicCount = finished;
}
