#include "content/DataHelper.h"

#include "content/DataManager.h"

namespace {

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
  if (const IPicData* p = FindIn(config->picDatas, picNameID)) return p;
  if (const IPicData* p = FindIn(config->eventPicDatas, picNameID)) return p;
  if (const IPicData* p = FindIn(config->storyPicDatas, picNameID)) return p;
  return FindIn(config->dailyDatas, picNameID);
}
