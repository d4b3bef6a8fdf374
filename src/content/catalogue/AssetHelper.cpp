/*
 * Forwards story archive requests to the registry's story asset agent, which is looked up afresh
 * for each call and never kept here.
 */
#include "content/catalogue/AssetHelper.h"

#include "content/catalogue/DataManager.h"

namespace {

LV_GushiAssetAgent* Agent() {
  DataManager* registry = DataManager::InstanceNotAutoCreate();
  return registry ? registry->storyAssetProxy() : nullptr;
}

}  // namespace

void AssetHelper::LoadStoryAsset(const std::string& storyName, LV_GushiAssetAgent::ProgressCallback onProgress,
                                 LV_GushiAssetAgent::FinishCallback onFinish) {
  if (LV_GushiAssetAgent* agent = Agent()) agent->LoadStoryAsset(storyName, std::move(onProgress), std::move(onFinish));
}

bool AssetHelper::CheckStoryAssetExist(const std::string& storyName) {
  LV_GushiAssetAgent* agent = Agent();
  // False covers both a missing agent and an archive the agent does not find.
  return agent && agent->CheckAssetExist(storyName);
}
