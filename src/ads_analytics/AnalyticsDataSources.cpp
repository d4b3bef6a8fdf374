/*
 * Overwrites entries of the shared analytics environment with functions that query the data
 * manager, the catalogue and the player save anew on each call. It can therefore run before the
 * data is loaded, and later calls see the loaded state without reconnecting. Entries not assigned
 * here keep their earlier function.
 */
#include "ads_analytics/AnalyticsDataSources.h"

#include <string>

#include "ads_analytics/AnalyticsEnvironment.h"
#include "content/agents/LV_StatisticsTSConfigAgent.h"
#include "content/catalogue/DataHelper.h"
#include "content/catalogue/DataManager.h"
#include "content/catalogue/PictureData.h"
#include "content/configuration/LanguageType.h"
#include "engine/core/application.h"
#include "storage/LV_PlayerSaveConfig.h"

namespace {

// The class name and room count that the counters send for a picture; none when the catalogue does not know it.
std::optional<PicStatInfo> StatOf(const std::string& pic) {
  const IPicData* record = DataHelper::GetGenericPicData(pic);
  if (!record) return std::nullopt;
  // Only a PictureData carries a room number; another kind of record still gives its class name,
  // with a count of 0.
  const auto* catalogued = dynamic_cast<const PictureData*>(record);
  return PicStatInfo{record->GetClassName(), catalogued ? catalogued->c_room_number : 0};
}

}  // namespace

void ConnectAnalyticsDataSources() {
  auto& env = AnalyticsEnvironment::Get();
  env.dataLoaded = [] {
    const DataManager* data = DataManager::InstanceNotAutoCreate();
    return data && data->isDone();
  };
  env.isAndroid = [] { return engine::Application::Platform() == engine::RuntimePlatform::Android; };
  env.picRecord = [](const std::string& pic) { return StatOf(pic); };
  env.finishedPictures = []() -> std::optional<std::vector<PicStatInfo>> {
    const auto records = DataHelper::GetAllMyPic(false);
    if (!records) return std::nullopt;
    std::vector<PicStatInfo> finished;
    for (const auto& record : *records) {
      // Null and unfinished records are skipped, then those unknown to the catalogue. Of three
      // records, one unfinished and one not catalogued, one remains. If none remain the result is
      // an empty list, not the none returned above.
      if (!record || !record->isFinished) continue;
      const std::string id = record->picNameID.value_or("");
      if (!DataHelper::GetPicData(id)) continue;
      if (auto stat = StatOf(id)) finished.push_back(std::move(*stat));
    }
    return finished;
  };
  env.globalConfigStr = [](int id) { return DataHelper::GetGlobalConfigStr(id); };
  env.sentSteps = []() -> LV_StatisticsTSConfig* {
    // Both the manager and its store may be absent, and either case gives null, which the caller
    // must check.
    const DataManager* data = DataManager::InstanceNotAutoCreate();
    LV_StatisticsTSConfigAgent* store = data ? data->statisticsSpecialDataProxy() : nullptr;
    return store ? store->GetData() : nullptr;
  };
  // A promotion that is off, or not for this language, switches the saved promotion off.
  env.processPromotion = [](const CrossPromotionRemote* promotion) {
    DataHelper::ProcessPromotionRemoteConfig(promotion ? *promotion : CrossPromotionRemote{});
  };
  env.storeFaceBookActivity = [](const Remote_FaceBookActivityInfo& info) {
    DataHelper::ProcessPromotionRemoteConfig(info);
  };
  env.addShareCount = [] { DataHelper::AddAttribute(PlayerAttribute::sharePicNum); };
  env.currentLanguageName = [] { return std::string(LanguageTypeName(DataHelper::GetCurrentLanguage())); };
  // The default hour gate, canSendFirebase, reads its time through this entry, so connecting it
  // also changes the clock behind that gate.
  env.trustedNow = [] { return DataHelper::GetNowTimeExactly(); };
}
