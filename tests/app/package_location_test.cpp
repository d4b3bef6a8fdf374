/*
 * Checks the order in which ChoosePackage looks for the app package, without touching the disk.
 * Each row gives the candidate places and a set of folders said to hold a package, and the
 * callback answers from that set alone. The row then names the folder that must win and the reason
 * that goes with it, so both parts of the answer are checked.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/PackageLocation.h"

namespace {

TEST(PackageLocation, GivenThenInstalledThenBuiltThenTheSourceTree) {
  // With the executable in /opt/bv/bin the rows expect three installed spots: /opt/bv/bin/assets,
  // /opt/bv/assets and /opt/bv/share/brimvale/assets. Rows that need another layout spell out
  // their own places.
  const PackagePlaces places{"", "/opt/bv/bin", "/src/build/assets", "/src/assets"};
  struct Case {
    const char* what;
    PackagePlaces places;
    std::set<std::string> packages;  // folders that hold a package
    std::string dir;
    std::string why;
  } cases[] = {
      {"a given folder wins, package or not",
       {"/mine", places.executableDir, places.built, places.sourceTree},
       {"/opt/bv/bin/assets", "/src/build/assets"},
       "/mine",
       "given"},
      {"installed beside the executable",
       places,
       {"/opt/bv/bin/assets", "/src/build/assets", "/src/assets"},
       "/opt/bv/bin/assets",
       "installed"},
      {"installed one folder up", places, {"/opt/bv/assets", "/src/build/assets"}, "/opt/bv/assets", "installed"},
      {"installed under share",
       places,
       {"/opt/bv/share/brimvale/assets", "/src/assets"},
       "/opt/bv/share/brimvale/assets",
       "installed"},
      {"the built one ahead of the source tree's",
       places,
       {"/src/build/assets", "/src/assets"},
       "/src/build/assets",
       "built"},
      {"only the source tree's", places, {"/src/assets"}, "/src/assets", "source tree"},
      {"nothing holds a package: the source tree's folder", places, {}, "/src/assets", "source tree"},
      {"no built package in this build",
       {"", places.executableDir, "", places.sourceTree},
       {"/src/assets"},
       "/src/assets",
       "source tree"},
      {"a build folder inside the source tree: its parent's assets/ is the source tree's, not installed",
       {"", "/src/build", "/src/build/assets", "/src/assets"},
       {"/src/assets", "/src/build/assets"},
       "/src/build/assets",
       "built"},
      {"... the same with the source tree written unnormalised",
       {"", "/src/build", "", "/src/./assets/"},
       {"/src/assets", "/src/./assets/"},
       "/src/./assets/",
       "source tree"},
      {"the executable's folder unknown",
       {"", "", places.built, places.sourceTree},
       {"/src/build/assets"},
       "/src/build/assets",
       "built"},
  };
  for (const Case& c : cases) {
    const PackageChoice got =
        ChoosePackage(c.places, [&](const std::string& dir) { return c.packages.count(dir) > 0; });
    // A wrong row does not stop the loop, so the row's name is what tells the failures apart.
    EXPECT_EQ(got.dir, c.dir) << c.what;
    EXPECT_EQ(std::string(got.why), c.why) << c.what;
  }
}

}  // namespace
