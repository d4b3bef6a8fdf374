#pragma once

#include <cstdint>
#include <unordered_map>

#include "content/configuration/ConfigSections.h"
#include "content/agents/LV_ConfigAgent.h"

// The Global section indexed by id: numbered text values that switch features and order lists.
class LV_GlobalConfigAgent : public LV_ConfigAgent {
 public:
  // Indexes the section of the document in use (the first entry of an id wins) and is done at once.
  void Load() override;
  // The entry, or null.
  const GlobalConfig* GetGlobalConfig(int32_t id) const;

 private:
  std::unordered_map<int32_t, GlobalConfig> m_GlobalConfigDic;
};
