#include "content/catalogue/DataHelper.h"

#include "framework/time/LocalTime.h"
#include "content/catalogue/DataManager.h"
#include "content/agents/LV_ConfigAgentImp.h"

PictureData* DataHelper::GetPicData(const std::string& picNameID, bool includeBonusPic) {
  DataManager* data = DataManager::InstanceNotAutoCreate();
  if (!data || !data->picDataProxy()) return nullptr;
  return data->picDataProxy()->GetPicData(picNameID, includeBonusPic);
}

// A story book's pages are not catalogue pictures: without them here no story page could load its thumbnail or its
// picture data.
const IPicData* DataHelper::GetGenericPicData(const std::string& picNameID) {
  if (const IPicData* picture = GetPicData(picNameID, true)) return picture;
  return GetStoryPic(picNameID);
}

engine::DateTime DataHelper::GetNowTime() {
  DataManager* data = DataManager::InstanceNotAutoCreate();
  if (!data || !data->configProxy()) return LocalTime::Now();
  return data->configProxy()->currentDateTime();
}

engine::DateTime DataHelper::GetNowTimeExactly() {
  DataManager* data = DataManager::InstanceNotAutoCreate();
  if (!data || !data->configProxy()) return LocalTime::Now();
  return data->configProxy()->currentDateTimeExactly();
}
