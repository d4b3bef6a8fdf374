#include "ads_analytics/AdsAnalyticsModule.h"

#include "ads_analytics/ADMediation_SDK.h"
#include "ads_analytics/AdsStartup.h"
#include "ads_analytics/AdtUnits.h"
#include "ads_analytics/EventMgr.h"
#include "ads_analytics/ExtraConfigManager.h"
#include "ads_analytics/LV_SDKMgrr.h"
#include "ads_analytics/SDK_Remote.h"
#include "ads_analytics/SDK_ThirdPart.h"
#include "ads_analytics/StatisticsHelper.h"
#include "ads_analytics/StatisticsSender.h"
#include "platform/ad_network.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "platform/deliver.h"

void RegisterAdsAnalyticsModule() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  platform::RegisterDeliveries();
  platform::RegisterAdNetwork();
  SDK::LV_SDKMgrr::RegisterModule();
  // The waits for the data load and the gallery run once per frame, after the frame's updates.
  engine::Engine::AddPhaseHandler(engine::FramePhase::EndOfFrame, [] {
    SDK_ThirdPart::OnProcessDynamicLinkTick();
    SDK_Remote::OnFrame();
  });
  engine::World::AddStaticReset([] {
    SDK_ThirdPart::Reset();
    SDK_Remote::Reset();
    EventMgr::Reset();
    StatisticsHelper::ResetForTests();
    StatisticsSender::ResetForTests();
    ExtraConfigManager::ResetForTests();
    // The ad units and the facade are plain singletons: a new world starts them afresh.
    ResetAdUnitsForTests();
    ADMediation_SDK::ResetInstanceForTests();
    AdsStartup::ResetForTests();
  });
}
