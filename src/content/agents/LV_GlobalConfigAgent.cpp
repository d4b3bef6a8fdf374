/*
 * Copies the global entries into a map for lookups by id; without a document the map stays empty
 * and the agent is still done.
 */
#include "content/agents/LV_GlobalConfigAgent.h"

#include "content/catalogue/DataManager.h"

void LV_GlobalConfigAgent::Load() {
  if (const TotalConfigData* config = DataManager::CurrentConfig()) {
    for (const GlobalConfig& entry : config->globalDatas) m_GlobalConfigDic.emplace(entry.c_id, entry);
  }
  m_IsDone = true;
}

const GlobalConfig* LV_GlobalConfigAgent::GetGlobalConfig(int32_t id) const {
  auto it = m_GlobalConfigDic.find(id);
  return it == m_GlobalConfigDic.end() ? nullptr : &it->second;
}
