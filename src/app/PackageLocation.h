#pragma once

#include <functional>
#include <string>

// Where the read-only app package (assets/) is found. The window, the headless run and the paint run all ask here,
// so they read the same package.
struct PackagePlaces {
  std::string given;          // --package-dir; used as it is when set
  std::string executableDir;  // the folder of the running executable (an installed package sits beside it)
  std::string built;          // the package the build generates (build/assets)
  std::string sourceTree;     // the source tree's assets/ (static files only: no built-in pictures)
};

struct PackageChoice {
  std::string dir;
  const char* why = "";  // "given", "installed", "built" or "source tree"
};

// In order: the given folder; an installed package beside the executable (<exe>/assets, <exe>/../assets,
// <exe>/../share/brimvale/assets; never the source tree's own folder, which a build folder inside the source tree
// has one folder up); the built one; the source tree's. A candidate counts when isPackage says so;
// when none does, the source tree's folder is answered anyway (its files then report what is missing).
[[nodiscard]] PackageChoice ChoosePackage(const PackagePlaces& places,
                                          const std::function<bool(const std::string& dir)>& isPackage);

// The choice for this process: the places filled from the executable's location and the build, a folder counting
// when it holds resources/.
[[nodiscard]] PackageChoice FindAppPackage(const std::string& given);
