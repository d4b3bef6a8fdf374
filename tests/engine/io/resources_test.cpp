/*
 * Covers loading assets by type and by path below the package's resources folder, with the
 * extension left out. The fixture builds a small package on disk, and its tests check caching,
 * unloading, decode failures and folder loads synchronously. The last test uses a TestWorld
 * instead, because an asynchronous request completes only when frames are pumped.
 */
#include "engine/io/resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/roots.h"
#include "engine/io/template.h"
#include "engine/io/text_asset.h"
#include "engine/render/texture2d.h"

namespace {

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folders.
    root_ = std::filesystem::temp_directory_path() / ("brimvale-res-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_ + "/resources/Data/Sub");
    std::filesystem::create_directories(root_ + "/resources/UI");
    engine::Roots::SetPackage(root_);
    engine::RegisterResourceTypes();
    engine::SetLogSink([this](engine::LogType, std::string_view text) { log_.emplace_back(text); });
  }
  void TearDown() override {
    engine::SetLogSink(nullptr);
    // The cache is shared by the process, so assets from this package must not answer the same
    // path in a later test.
    engine::Resources::ClearCache();
    engine::Roots::Reset();
    std::filesystem::remove_all(root_);
  }
  // A failed ASSERT in here returns from Put alone; the calling test carries on and is still
  // marked as failed.
  void Put(const std::string& rel, std::string_view text) {
    ASSERT_TRUE(engine::files::WriteAllText(root_ + "/resources/" + rel, text));
  }
  std::string root_;
  std::vector<std::string> log_;
};

TEST_F(ResourcesTest, LoadsByPathWithoutExtensionAndSharesTheAsset) {
  Put("Data/ConfigData.json.bytes", "\xEF\xBB\xBF{\"a\":1}");
  // One extension is left out, .bytes, so .json stays part of both the path and the asset's name.
  // Dropping it as well, as tried below, finds nothing.
  const auto a = engine::Resources::Load<engine::TextAsset>("Data/ConfigData.json");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->text(), "{\"a\":1}");
  EXPECT_EQ(a->name(), "ConfigData.json");
  EXPECT_EQ(engine::Resources::Load<engine::TextAsset>("Data/ConfigData.json"), a);  // cached while held
  EXPECT_FALSE(engine::Resources::Load<engine::TextAsset>("Data/ConfigData"));
  // Unload takes the asset out of the cache even though a still holds it, so the next load builds
  // a second object.
  engine::Resources::Unload(a);
  const auto fresh = engine::Resources::Load<engine::TextAsset>("Data/ConfigData.json");
  EXPECT_NE(fresh, a);  // unloaded: loaded again, the old holder keeps its copy
  EXPECT_EQ(a->text(), fresh->text());
  EXPECT_FALSE(engine::Resources::Load<engine::TextAsset>("Data/Missing"));
  EXPECT_TRUE(log_.empty());  // a missing resource is not an error
}

TEST_F(ResourcesTest, TexturesTemplatesAndDecodeFailures) {
  // The image is encoded on the spot, so no binary fixture is needed; its width of 3 identifies it
  // after loading.
  auto tex = engine::Texture2D::Create(3, 2, engine::TextureFormat::RGBA32, false, "x");
  const auto png = tex->EncodeToPNG();
  ASSERT_TRUE(engine::files::WriteAllBytes(root_ + "/resources/UI/icon.png", png));
  const auto loaded = engine::Resources::Load<engine::Texture2D>("UI/icon");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->width(), 3);
  EXPECT_EQ(loaded->name(), "icon");

  Put("UI/Win.prefab", R"({"format":1,"root":{"name":"Win"}})");
  const auto t = engine::Resources::Load<engine::Template>("UI/Win");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->root().name, "Win");

  // The unknown key colour makes the whole template fail to load, and the log names its path.
  Put("UI/Bad.prefab", R"({"format":1,"root":{"name":"Bad","colour":2}})");
  EXPECT_FALSE(engine::Resources::Load<engine::Template>("UI/Bad"));
  Put("UI/broken.png", "not a png");
  EXPECT_FALSE(engine::Resources::Load<engine::Texture2D>("UI/broken"));
  ASSERT_GE(log_.size(), 2u);
  // The template is loaded before the broken image, so its message is the first; the successful
  // loads above log nothing.
  EXPECT_NE(log_[0].find("$.root.colour"), std::string::npos) << log_[0];
}

TEST_F(ResourcesTest, LoadAllIsSortedByRelativePath) {
  Put("Data/b.txt", "b");
  Put("Data/a.json", "a");
  Put("Data/Sub/c.csv", "c");
  // Has no text type, so a TextAsset load of the folder passes over it.
  Put("Data/ignored.png", "p");
  const auto all = engine::Resources::LoadAll<engine::TextAsset>("Data");
  std::vector<std::string> names;
  for (const auto& t : all) names.push_back(t->text());
  // The subfolder is included, and its capital S (0x53) sorts before a (0x61).
  EXPECT_EQ(names, (std::vector<std::string>{"c", "a", "b"}));  // "Data/Sub/c" < "Data/a" bytewise
}

}  // namespace

#include "support/test_world.h"

namespace {

TEST(ResourcesAsyncThreads, LoadsAreNeverDoneInTheCallAndFinishAtAPublish) {
  testing_support::TestWorld world;
  engine::Roots::SetPackage(world.DataDir() + "/assets");
  ASSERT_TRUE(engine::files::CreateDirectories(world.DataDir() + "/assets/resources/Data"));
  ASSERT_TRUE(engine::files::WriteAllText(world.DataDir() + "/assets/resources/Data/a.txt", "async"));
  auto request = engine::Resources::LoadAsync<engine::TextAsset>("Data/a");
  EXPECT_FALSE(request.isDone());
  // Progress stays under 0.9 until the asset is there and is exactly 1 once done.
  EXPECT_LT(request.progress(), 0.9f);
  ASSERT_TRUE(PUMP_UNTIL(world, request.isDone(), 1000000));
  ASSERT_TRUE(request.asset());
  EXPECT_EQ(request.asset()->text(), "async");
  EXPECT_EQ(request.progress(), 1.0f);

  auto again = engine::Resources::LoadAsync<engine::TextAsset>("Data/a");  // cached: still the next publish
  EXPECT_FALSE(again.isDone());
  // One frame is enough for a cached asset, and the request hands out the same object as the
  // first.
  world.StepFrame();
  EXPECT_TRUE(again.isDone());
  EXPECT_EQ(again.asset(), request.asset());

  auto missing = engine::Resources::LoadAsync<engine::TextAsset>("Data/none");
  ASSERT_TRUE(PUMP_UNTIL(world, missing.isDone(), 1000000));
  // A missing resource still completes its request, so callers must test the asset and not just
  // isDone.
  EXPECT_FALSE(missing.asset());
}

}  // namespace
