#pragma once

#include <string>

#include "content/agents/LV_GushiAssetAgent.h"

// The screens' way to the story asset archives; inert while the data registry does not exist.
struct AssetHelper {
  // Nothing happens without the registry (neither callback is called).
  static void LoadStoryAsset(const std::string& storyName, LV_GushiAssetAgent::ProgressCallback onProgress,
                             LV_GushiAssetAgent::FinishCallback onFinish);
  static bool CheckStoryAssetExist(const std::string& storyName);
};
