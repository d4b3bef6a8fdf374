// The data-load hook, the account id and the waits around them, and the designed handler of recommendations.
#include "ads_analytics/AnalyticsEnvironment.h"
#include "ads_analytics/VelmoPluginAndroid.h"
#include "content/agents/LV_ImgConfigAgent.h"
#include "content/catalogue/DataManager.h"
#include "engine/core/build_info.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "framework/CoroutineCtr.h"
#include "framework/hubs/LorviResponse.h"
#include "platform/system_info.h"
#include "storage/LV_PlayerSaveConfig.h"

namespace {

// Absent and empty text count alike, so a field saved as "" is filled again just like one never
// written.
bool IsEmpty(const SaveText& text) { return !text || text->empty(); }
std::string TextOf(const SaveText& text) { return text.value_or(std::string()); }

constexpr int kRecommendCount = 16;

}  // namespace

void VelmoPluginAndroid::OnDataManagerLoadEnd() {
  State& s = state();
  // Set before the record is looked for, so WaitDataThenSetAccount is released even when there is
  // no player save.
  s.isDataLoaded = true;
  PlayerEventInfo* record = PlayerRecord();
  if (!record) {
    LOG_WARNING("VelmoPluginAndroid: no player save to fill");
    return;
  }
  // Refreshed on each load, unlike the fields below.
  record->version = std::string(engine::BuildVersion());
  // An empty appId marks a record whose device fields are not filled yet. If the settings hold no
  // appId either, it stays empty and the block runs again on the next load.
  if (IsEmpty(record->appId)) {
    const platform::SystemInfo device = platform::ReadSystemInfo(engine::Engine::Options().data_dir);
    const auto& isAndroid = AnalyticsEnvironment::Get().isAndroid;
    record->appId = CurrentSettings().appId;
    record->platform = std::string(isAndroid && isAndroid() ? "ANDROID" : "IOS");
    record->mobile_brand_name = device.deviceModel;
    record->mobile_model_name = device.deviceName;
    record->mobile_marketing_name = std::string();
    record->mobile_os_hardware_model = device.deviceName;
  }
  // The state mirrors the record as plain strings, with absent fields becoming empty ones. It is
  // copied after the filling above so that it has the new values.
  s.s_appId = TextOf(record->appId);
  s.version = TextOf(record->version);
  s.platform = TextOf(record->platform);
  s.mobile_brand_name = TextOf(record->mobile_brand_name);
  s.mobile_model_name = TextOf(record->mobile_model_name);
  s.mobile_marketing_name = TextOf(record->mobile_marketing_name);
  s.mobile_os_hardware_model = TextOf(record->mobile_os_hardware_model);
  // Both the account id and the country are needed. If either is missing, a routine polls the
  // record for them; with both present the call is made at once.
  if (IsEmpty(record->accountId) || IsEmpty(record->country)) {
    CoroutineCtr::DoCoroutine(Wait2CallInitializedMethods());
  } else {
    LOG_INFO("直接 Wait2CallInitializedMethods()");
    CallInitializedMethods();
  }
  // Writes the country that the routine started above is waiting for. If the lookup fails, that
  // routine keeps polling.
  if (IsEmpty(record->country)) CoroutineCtr::DoCoroutine(IpDemand());
  // Needs only the account id, so recommendations do not depend on the country lookup.
  CoroutineCtr::DoCoroutine(Wait2AccounIDFetch());
}

engine::Routine VelmoPluginAndroid::Wait2CallInitializedMethods() {
  for (;;) {
    // Fetched on every pass, since the save can appear while the routine is suspended.
    const PlayerEventInfo* record = PlayerRecord();
    if (record && !IsEmpty(record->accountId) && !IsEmpty(record->country)) break;
    co_yield engine::WaitSeconds{1.0};
  }
  LOG_INFO("延迟执行 Wait2CallInitializedMethods()");
  CallInitializedMethods();
}

engine::Routine VelmoPluginAndroid::Wait2AccounIDFetch() {
  for (;;) {
    const PlayerEventInfo* record = PlayerRecord();
    if (record && !IsEmpty(record->accountId)) break;
    co_yield engine::NextFrame{};
  }
  GetRecommendPicture(kRecommendCount, &VelmoPluginAndroid::OnRecommendPictures);
}

void VelmoPluginAndroid::OnUserIDAttributeFetch(const std::string& id) {
  State& s = state();
  // Kept in the state because the id can come before the data. The waiting routine reads it only
  // when it wakes, so if two ids arrive early the later one is stored.
  s._tempAccountID = id;
  if (!s.isDataLoaded) {
    CoroutineCtr::DoCoroutine(WaitDataThenSetAccount());
    return;
  }
  // The record is skipped when there is no save, while the state gets the id in either case.
  if (PlayerEventInfo* record = PlayerRecord()) record->accountId = id;
  s.accountId = id;
  LOG_INFO("设置成功accountID=" + id);
}

engine::Routine VelmoPluginAndroid::WaitDataThenSetAccount() {
  while (!state().isDataLoaded) co_yield engine::NextFrame{};
  State& s = state();
  if (PlayerEventInfo* record = PlayerRecord()) record->accountId = s._tempAccountID;
  s.accountId = s._tempAccountID;
  LOG_INFO("设置成功_tempAccountID accountID=" + s._tempAccountID);
}

void VelmoPluginAndroid::OnRecommendPictures(bool success, const std::vector<std::string>& picIds) {
  if (!success) return;
  DataManager* data = DataManager::InstanceNotAutoCreate();
  LV_ImgConfigAgent* catalogue = data ? data->picDataProxy() : nullptr;
  std::vector<std::string> accepted;
  // Without a catalogue nothing is accepted and the gallery is not told, but the finish panel
  // still gets its list.
  if (catalogue)
    for (const std::string& id : picIds)
      if (!id.empty() && catalogue->AddRecomendPicToSpecial(id)) accepted.push_back(id);
  // For the ids "a", "" and "b", with the catalogue taking only "a", the gallery receives "a" and
  // the finish panel all three.
  if (!accepted.empty()) LorviResponse::OnGetRecommendPics.Raise(accepted);
  LorviResponse::OnGetRecommendPics_FinishPanle.Raise(picIds);
}
