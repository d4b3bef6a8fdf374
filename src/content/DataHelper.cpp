/*
 * Finds picture records by id with linear scans of the current config's lists, and reads the time
 * through the config agent. The returned pointers refer to elements of those lists, so they must
 * not be kept once the config is replaced or its lists change.
 */
#include "content/DataHelper.h"

#include "app_shell/LocalTime.h"
#include "content/DataManager.h"
#include "content/LV_ConfigAgentImp.h"

namespace {

// A template, so that it takes lists of different record types, as long as these convert to
// IPicData.
template <class List>
const IPicData* FindIn(const List& list, const std::string& id) {
  for (const auto& record : list)
    if (record.GetPicNameID() == id) return &record;
  return nullptr;
}

}  // namespace

const IPicData* DataHelper::GetGenericPicData(const std::string& picNameID) {
  const TotalConfigData* config = DataManager::CurrentConfig();
  if (!config || picNameID.empty()) return nullptr;
  // The order decides for an id found in two lists: catalogue, then event, story and daily.
  if (const IPicData* p = FindIn(config->picDatas, picNameID)) return p;
  if (const IPicData* p = FindIn(config->eventPicDatas, picNameID)) return p;
  if (const IPicData* p = FindIn(config->storyPicDatas, picNameID)) return p;
  return FindIn(config->dailyDatas, picNameID);
}

// Story and daily lists are not searched, so an id present just there gives null here although
// GetGenericPicData finds it.
const PictureData* DataHelper::GetPicData(const std::string& picNameID, bool includeEventPic) {
  const TotalConfigData* config = DataManager::CurrentConfig();
  if (!config || picNameID.empty()) return nullptr;
  for (const auto& p : config->picDatas)
    if (p.GetPicNameID() == picNameID) return &p;
  if (includeEventPic) {
    for (const auto& p : config->eventPicDatas)
      if (p.GetPicNameID() == picNameID) return &p;
  }
  return nullptr;
}

engine::DateTime DataHelper::GetNowTime() {
  DataManager* data = DataManager::InstanceNotAutoCreate();
  // Local time also stands in while the manager exists but has no config agent.
  if (!data || !data->configProxy()) return LocalTime::Now();
  return data->configProxy()->currentDateTime();
}

engine::DateTime DataHelper::GetNowTimeExactly() {
  DataManager* data = DataManager::InstanceNotAutoCreate();
  if (!data || !data->configProxy()) return LocalTime::Now();
  return data->configProxy()->currentDateTimeExactly();
}
