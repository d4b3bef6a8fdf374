#pragma once

#include <memory>
#include <vector>

#include "content/configuration/ConfigSections.h"
#include "content/agents/LV_ConfigAgent.h"

// The gallery's cover pictures: the Cover section, and the day's covers drawn from it once per run.
class LV_TopRollConfigAgent : public LV_ConfigAgent {
 public:
  // Takes the section of the document in use (none: no covers) and is done at once.
  void Load() override;
  // None when there are no covers; otherwise the day's covers, drawn on the first call and then kept (a run that
  // spans midnight keeps them).
  std::shared_ptr<const std::vector<CoverConfig>> GetTodayCoverList();
  // Up to `count` covers at random among those whose picture the catalogue knows and is valid today, never more
  // than the catalogue's picture count.
  std::vector<CoverConfig> CreateTodayCoverList(int count) const;

  const std::vector<CoverConfig>& coverConfigList() const { return m_CoverConfigList; }

 private:
  std::vector<CoverConfig> m_CoverConfigList;
  std::shared_ptr<const std::vector<CoverConfig>> m_TodayCoverList;
};
