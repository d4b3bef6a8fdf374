/*
 * Copies the cover section at load and draws up to four covers from it on first request. The draw
 * needs the catalogue, which supplies both the picture checks and the total count.
 */
#include "content/agents/LV_TopRollConfigAgent.h"

#include <algorithm>

#include "content/catalogue/DataHelper.h"
#include "content/catalogue/DataManager.h"
#include "content/configuration/LV_ConfigExtension.h"
#include "content/agents/LV_ImgConfigAgent.h"
#include "content/configuration/TotalConfigData.h"
#include "engine/core/application.h"

void LV_TopRollConfigAgent::Load() {
  if (const TotalConfigData* config = DataManager::CurrentConfig()) m_CoverConfigList = config->coverDatas;
  m_IsDone = true;
}

std::shared_ptr<const std::vector<CoverConfig>> LV_TopRollConfigAgent::GetTodayCoverList() {
  // Returns before anything is cached, so a later Load that brings covers still gets its draw.
  if (m_CoverConfigList.empty()) return nullptr;
  if (!m_TodayCoverList) m_TodayCoverList = std::make_shared<const std::vector<CoverConfig>>(CreateTodayCoverList(4));
  return m_TodayCoverList;
}

std::vector<CoverConfig> LV_TopRollConfigAgent::CreateTodayCoverList(int count) const {
  std::vector<const CoverConfig*> candidates;
  for (const CoverConfig& cover : m_CoverConfigList) {
    const PictureData* picture = DataHelper::GetPicData(cover.picNameID, true);
    if (picture && LV_ConfigExtension::IsDateValid(picture)) candidates.push_back(&cover);
  }
  DataManager* data = DataManager::InstanceNotAutoCreate();
  const int total = data && data->picDataProxy() ? data->picDataProxy()->GetTotalPicCount(false) : 0;
  // The smallest limit wins: with 50 pictures, a count of 4 and 3 candidates, 3 covers are drawn.
  const int n = std::min({total, count, static_cast<int>(candidates.size())});
  std::vector<CoverConfig> result;
  for (int i = 0; i < n; ++i) {
    const int index = engine::Random::Range(0, static_cast<int>(candidates.size()));
    result.push_back(*candidates[static_cast<size_t>(index)]);
    // Removing the drawn entry keeps it from being picked twice, and the next range shrinks with
    // the list.
    candidates.erase(candidates.begin() + index);
  }
  return result;
}
