/*
 * Collects images from a folder tree into one in-memory archive, which is encoded and written in a
 * single step at the end.
 */
#include "storage/LV_GushiAssetTool.h"

#include "engine/io/files.h"
#include "storage/FileUtil.h"
#include "storage/LV_GushiAssetResolver.h"

namespace {

void PackFolder(const std::string& folder, LV_GushiAssetSave& archive) {
  std::vector<std::string> subFolders;
  for (const auto& name : engine::files::List(folder)) {
    const std::string path = engine::files::Join(folder, name);
    if (engine::files::DirExists(path)) {
      // Kept for after the loop, so this folder's own images come first in the archive.
      subFolders.push_back(path);
      continue;
    }
    const std::string extension = engine::files::Extension(name);
    if (extension != ".png" && extension != ".jpg") continue;
    auto bytes = engine::files::ReadAllBytes(path);
    // An unreadable image is left out and the rest are still packed.
    if (!bytes) continue;
    // The folder is not part of the name: "a/cat.png" is stored as "cat" with extension "png", and
    // equal names from different folders both stay.
    archive.assets.push_back({engine::files::WithoutExtension(name), extension.substr(1), std::move(*bytes)});
  }
  for (const auto& sub : subFolders) PackFolder(sub, archive);
}

}  // namespace

bool LV_GushiAssetTool::SaveStoryAssetArchive(const std::string& srcFolderPath, const std::string& savePath) {
  if (srcFolderPath.empty() || savePath.empty() || !engine::files::DirExists(srcFolderPath)) return false;
  LV_GushiAssetSave archive;
  PackFolder(srcFolderPath, archive);
  if (archive.assets.empty()) return false;
  const auto bytes = LV_GushiAssetResolver::ToStoryAssetBytes(archive);
  return bytes && FileUtil::WriteAllBytes(savePath, *bytes);
}
