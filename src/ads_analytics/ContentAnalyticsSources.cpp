#include "ads_analytics/ContentAnalyticsSources.h"

#include <string>

#include "ads_analytics/AnalyticsEnvironment.h"
#include "ads_analytics/UniqueEventMgr.h"
#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/catalogue/DataManager.h"
#include "content/configuration/ServerConfig.h"
#include "content/configuration/ServerConfigHelper.h"
#include "framework/GameUtil.h"

namespace {

// The data manager's player agent once its save is loaded; null before.
LV_PlayerConfigAgent* LoadedAgent() {
  DataManager* data = DataManager::InstanceNotAutoCreate();
  LV_PlayerConfigAgent* agent = data ? data->playerDataProxy() : nullptr;
  return agent && agent->GetSaveData() ? agent : nullptr;
}

}  // namespace

void RegisterPlayerSaveAnalyticsSources() {
  auto& env = AnalyticsEnvironment::Get();
  env.adTokens = [] {
    LV_PlayerConfigAgent* a = LoadedAgent();
    return a ? a->AdToken() : 0;
  };
  auto& save = UniqueEventMgr::Save::Get();
  save.isPlayerEventInfoNewUser = [] {
    LV_PlayerConfigAgent* a = LoadedAgent();
    return a && a->IsPlayerEventInfoNewUser();
  };
  save.checkUniqueEvent = [](const std::string& name) {
    LV_PlayerConfigAgent* a = LoadedAgent();
    std::string value;
    return a && a->CheckUniqueEvent(name, value);
  };
  // Milestones are marked with the empty text: the cross-promotion banner is due only while its opening milestone
  // holds no count.
  save.setUniqueEvent = [](const std::string& name) {
    if (LV_PlayerConfigAgent* a = LoadedAgent()) a->SetUniqueEvent(name, "");
  };
  save.getAttribute = [](const std::string& name) {
    LV_PlayerConfigAgent* a = LoadedAgent();
    const auto attribute = PlayerAttributeFromName(name);
    return a && attribute ? a->GetAttribute(*attribute) : 0;
  };
  save.addAttribute = [](const std::string& name) {
    LV_PlayerConfigAgent* a = LoadedAgent();
    if (const auto attribute = PlayerAttributeFromName(name); a && attribute) a->AddAttribute(*attribute);
  };
  save.promotionMin = [] {
    LV_PlayerConfigAgent* a = LoadedAgent();
    return a ? a->Check_open_promotionMin() : -1;
  };
}

void RegisterServerConfigAnalyticsSources() {
  ServerConfig::Instance();
  auto& env = AnalyticsEnvironment::Get();
  env.firebaseInts = [](const std::string& key) -> std::optional<std::vector<int>> {
    auto list = ServerConfigHelper::GetFirebase_Ints(key);
    return list ? std::optional<std::vector<int>>(*list) : std::nullopt;
  };
  // The hour gate stays the services' own whole-hours rule: ServerConfigHelper::CheckCanSendFirebase compares the
  // 0-23 hours component of the span since registration, which would open every gate again each day.
}
