/*
 * Adds up the list sizes of the current config, so an id in both lists counts twice; without a
 * config the count is 0.
 */
#include "content/LV_ImgConfigAgent.h"

#include "content/DataManager.h"
#include "content/TotalConfigData.h"

int LV_ImgConfigAgent::GetTotalPicCount(bool includeEventPic) const {
  const TotalConfigData* config = DataManager::CurrentConfig();
  if (!config) return 0;
  size_t count = config->picDatas.size();
  if (includeEventPic) count += config->eventPicDatas.size();
  return static_cast<int>(count);
}
