#include "app/PackageLocation.h"

#include <filesystem>

namespace {

std::string ExecutableDir() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

// Compared as written: "a/./b/" and "a/c/../b" are "a/b".
std::filesystem::path Normal(const std::filesystem::path& p) {
  std::filesystem::path n = p.lexically_normal();
  if (n.has_relative_path() && n.filename().empty()) n = n.parent_path();
  return n;
}

}  // namespace

PackageChoice ChoosePackage(const PackagePlaces& places, const std::function<bool(const std::string&)>& isPackage) {
  if (!places.given.empty()) return {places.given, "given"};
  if (!places.executableDir.empty()) {
    const std::filesystem::path exe(places.executableDir);
    // A build folder inside the source tree has the source tree's assets/ one folder up: that one is not
    // installed, and comes last. The build's own package beside a test executable is the built one.
    const std::filesystem::path source = Normal(places.sourceTree), built = Normal(places.built);
    for (const std::filesystem::path& candidate :
         {exe / "assets", exe.parent_path() / "assets", exe.parent_path() / "share" / "brimvale" / "assets"}) {
      if (Normal(candidate) == source || (!places.built.empty() && Normal(candidate) == built)) continue;
      if (isPackage(candidate.string())) return {candidate.string(), "installed"};
    }
  }
  if (!places.built.empty() && isPackage(places.built)) return {places.built, "built"};
  return {places.sourceTree, "source tree"};
}

PackageChoice FindAppPackage(const std::string& given) {
  PackagePlaces places;
  places.given = given;
  places.executableDir = ExecutableDir();
#ifdef BRIMVALE_PACKAGE_DIR
  places.built = BRIMVALE_PACKAGE_DIR;
#endif
  places.sourceTree = std::string(BRIMVALE_SOURCE_DIR) + "/assets";
  return ChoosePackage(places, [](const std::string& dir) {
    std::error_code ec;
    return std::filesystem::is_directory(std::filesystem::path(dir) / "resources", ec);
  });
}
