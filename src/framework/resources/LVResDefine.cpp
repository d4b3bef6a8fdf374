/*
 * Builds the folder and URL strings for packaged files, all starting from the engine's package
 * folder.
 */
#include "framework/resources/LVResDefine.h"

#include "engine/io/roots.h"

std::string LVResDefine::StreamingAssetsPath() { return engine::Roots::PackageFiles() + "/"; }

std::string LVResDefine::AssetBundleDataPath() { return StreamingAssetsPath() + "AssetBundles/"; }

std::string LVResDefine::ManifestBundleName() {
  const std::string path = AssetBundleDataPath();
  const std::size_t last = path.find_last_of('/');
  // From "/p/AssetBundles/", last is 15 and before is 2, leaving "AssetBundles". The test for 0
  // keeps last - 1 from wrapping around.
  if (last == std::string::npos || last == 0) return path;
  const std::size_t before = path.find_last_of('/', last - 1);
  const std::size_t start = before == std::string::npos ? 0 : before + 1;
  return path.substr(start, last - start);
}

std::string LVResDefine::MakeStreamingAssetsPathForWWW(std::string_view path) { return "file://" + std::string(path); }
