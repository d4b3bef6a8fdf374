#pragma once

#include <string>
#include <string_view>

// Fixed resource paths of the framework's loader. On the desktop the packed read-only files are the package's
// files folder; a bundle path is read through a "file://" URL.
class LVResDefine {
 public:
  static constexpr std::string_view Path_ConfigFileFolder_InResources = "Config";
  static constexpr std::string_view Path_ConfigFile_InResources = "Config/build_info_temp";

  static std::string StreamingAssetsPath();  // package files + "/"
  static std::string AssetBundleDataPath();  // StreamingAssetsPath() + "AssetBundles/"
  // The last folder name of AssetBundleDataPath: "AssetBundles".
  static std::string ManifestBundleName();
  static std::string MakeStreamingAssetsPathForWWW(std::string_view path);  // "file://" + path
};

// One line of the mapping file: a resource path (with its extension) and the bundle that holds it.
struct AssetConfig {
  std::string pathInResources;
  std::string bundleName;
};
