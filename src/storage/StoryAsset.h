#pragma once

#include <string>
#include <vector>

#include "engine/io/codec/base64.h"

// One file of a story's asset archive: its name without extension, its extension without the dot ("png", "jpg")
// and its content.
struct StoryAsset {
  std::string name;
  std::string extension;
  engine::Bytes bytes;
};

// A story asset archive: its files in archive order.
struct LV_GushiAssetSave {
  std::vector<StoryAsset> assets;
};
