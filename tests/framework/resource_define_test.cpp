/*
 * Checks how asset-mapping text is parsed, how bundle paths follow the package root, and how a
 * resource path is resolved to a file on disk. The tests share no fixture: the second changes the
 * process-wide package root and resets it at its end, and the third builds a small tree in the
 * temp directory and removes it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/io/files.h"
#include "engine/io/resource_paths.h"
#include "engine/io/roots.h"
#include "framework/resources/LVAssetTools.h"
#include "framework/resources/LVResDefine.h"

namespace {

TEST(LVAssetTools, ParsesTheMappingLineRules) {
  const auto list = LVAssetTools::ParseConfig(
      "  UI/Win.prefab | ui_bundle \n\n"
      "broken line\n"
      "||a||b||\n"
      "UI/Win.prefab|second\r\n"
      "   \n"
      "Only|");
  ASSERT_TRUE(list);
  // Three of the seven lines survive. The blank ones, the one without a bar and "Only|", which has
  // nothing after its bar, are dropped. "||a||b||" still counts, because empty pieces between bars
  // are skipped.
  ASSERT_EQ(list->size(), 3u);
  EXPECT_EQ((*list)[0].pathInResources, "UI/Win.prefab");
  EXPECT_EQ((*list)[0].bundleName, "ui_bundle");
  EXPECT_EQ((*list)[1].pathInResources, "a");
  EXPECT_EQ((*list)[1].bundleName, "b");
  EXPECT_EQ((*list)[2].bundleName, "second");  // duplicates stay in the list
  EXPECT_FALSE(LVAssetTools::ParseConfig(""));
}

TEST(LVResDefine, ManifestIsTheLastFolderForAnyRoot) {
  for (const char* root : {"/opt/app/assets", "/x", "/tmp/a b/c"}) {
    engine::Roots::SetPackage(root);
    EXPECT_EQ(LVResDefine::ManifestBundleName(), "AssetBundles");
    EXPECT_EQ(LVResDefine::AssetBundleDataPath(), std::string(root) + "/files/AssetBundles/");
  }
  EXPECT_EQ(LVResDefine::MakeStreamingAssetsPathForWWW("/a/b"), "file:///a/b");
  engine::Roots::Reset();
}

TEST(ResourcePaths, ExtensionsAreTriedInOrderAndOnlyAtTheEnd) {
  const std::string root = std::filesystem::temp_directory_path() / "brimvale-respaths";
  std::filesystem::create_directories(root + "/Data");
  // Both a.txt and a.json exist, so looking up "Data/a" shows that .txt is tried first.
  // ConfigData.json already ends in an extension and still gets .bytes appended.
  for (const char* f : {"Data/ConfigData.json.bytes", "Data/a.txt", "Data/a.json", "Data/img.jpg"}) {
    ASSERT_TRUE(engine::files::WriteAllText(root + "/" + f, "x"));
  }
  using engine::ResourceKind;
  EXPECT_EQ(engine::FindResourceFile(root, "Data/ConfigData.json", ResourceKind::Text),
            root + "/Data/ConfigData.json.bytes");
  EXPECT_EQ(engine::FindResourceFile(root, "Data/a", ResourceKind::Text), root + "/Data/a.txt");
  EXPECT_EQ(engine::FindResourceFile(root, "Data/img", ResourceKind::Texture), root + "/Data/img.jpg");
  // img.jpg exists, but a Text lookup does not try image extensions.
  EXPECT_FALSE(engine::FindResourceFile(root, "Data/img", ResourceKind::Text));
  EXPECT_FALSE(engine::FindResourceFile(root, "data/a", ResourceKind::Text));  // case-sensitive
  for (const char* bad : {"", "/Data/a", "Data/../Data/a", "Data//a", "Data\\a", "./a"}) {
    EXPECT_FALSE(engine::IsValidResourcePath(bad)) << bad;
  }
  std::filesystem::remove_all(root);
}

}  // namespace
