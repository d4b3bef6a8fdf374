#pragma once

#include <string>

// Packs the image files of a folder tree into a plain story asset archive (content preparation). Folders are
// visited depth first, each before its sub-folders; in each, the files ending exactly in ".png" or ".jpg" are taken
// in name order.
class LV_GushiAssetTool {
 public:
  // False when a path is empty, the source folder is missing, no image was found, or the write failed.
  [[nodiscard]] static bool SaveStoryAssetArchive(const std::string& srcFolderPath, const std::string& savePath);
};
