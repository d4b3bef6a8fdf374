/*
 * Passes one planned reminder from the player save to the SDK manager each time the start-up data
 * finishes loading. The subscription made in OnInit drives it, and it ends quietly if the save,
 * the clock, the reminder text or the SDK manager is absent.
 */
#include "app_shell/PushManager.h"

#include <exception>

#include "ads_analytics/LV_SDKMgrr.h"
#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/agents/LoadedPlayerSave.h"
#include "engine/core/log.h"
#include "framework/hubs/GameResponse.h"
#include "framework/time/LV_ClockMgr.h"

void PushManager::Create() { (void)Instance(); }

void PushManager::OnInit() {
  m_DataInitFinish = GameResponse::Common::onDataInitFinish.Connect([this](auto) { SendPlannedPush(); });
}

void PushManager::OnDestroy() {
  m_DataInitFinish.Disconnect();
  SceneSingleton<PushManager>::OnDestroy();
}

void PushManager::SendPlannedPush() {
  // Exceptions are caught and logged here, so a failure while planning the reminder does not
  // spread into the event that called this handler.
  try {
    LV_PlayerConfigAgent* player = LoadedPlayerSave();
    LV_ClockMgr* clock = LV_ClockMgr::Instance();
    if (!player || !clock) return;
    const PushResultInfo plan = player->GetPushDate(clock->TimeValue());
    if (!plan.Content) return;
    if (SDK::LV_SDKMgrr* sdk = SDK::LV_SDKMgrr::Instance()) sdk->OpenPush(kTitle, *plan.Content, plan.PushHour);
  } catch (const std::exception& e) {
    LOG_ERROR(std::string("PushSend: ") + e.what());
  }
}
