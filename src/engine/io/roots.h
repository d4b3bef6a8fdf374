#pragma once

#include <string>

namespace engine {

// The folders the app reads and writes, without a trailing "/". Any thread reads them; they are set at
// start-up from the executable's flags (or by tests, to temporary folders).
//   package resources  <install>/assets/resources   read-only
//   package files      <install>/assets/files       read-only
//   private data       $BRIMVALE_DATA_DIR, else $XDG_DATA_HOME/brimvale, else ~/.local/share/brimvale
//   temporary          $XDG_CACHE_HOME/brimvale, else ~/.cache/brimvale
class Roots {
 public:
  static std::string PackageResources();
  static std::string PackageFiles();
  static std::string PrivateData();
  static std::string Temporary();

  // Sets both package roots from the package folder (the one holding resources/ and files/).
  static void SetPackage(const std::string& assets_dir);
  static void SetPackageResources(const std::string& dir);
  static void SetPackageFiles(const std::string& dir);
  static void SetPrivateData(const std::string& dir);
  static void SetTemporary(const std::string& dir);
  // Back to the defaults above (environment read again).
  static void Reset();

  // The installed package folder: "assets" beside the executable or one folder up, else the source tree's.
  static std::string DefaultPackage();
};

}  // namespace engine
