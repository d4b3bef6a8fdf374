// The download processors against the content-network mirror that the build makes: the check list is fetched and
// read into the network MD5 record, and the files it lists download with the MD5 it publishes.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <thread>

#include "storage/ConfigMD5Rules.h"
#include "storage/MD5Text.h"
#include "engine/core/destroy.h"
#include "engine/render/texture2d.h"
#include "storage/LV_ConnectLoader.h"
#include "storage/LV_NetCheckConfigParser.h"
#include "storage/LV_UrlDef.h"
#include "support/loopback_server.h"
#include "support/test_world.h"

namespace {

// The mirror sits next to the package in the build folder (cmake/Package.cmake).
std::filesystem::path MirrorDir() { return std::filesystem::path(BRIMVALE_PACKAGE_DIR).parent_path() / "mirror"; }

class ContentNetworkThreads : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(MirrorDir() / "Tindrel")) GTEST_SKIP() << "no content mirror in this build";
    server_ = std::make_unique<testsupport::LoopbackServer>(MirrorDir().string());
    ASSERT_TRUE(LV_UrlDef::SetContentHosts({server_->Host()}));
    saved_ = NetLoadClocks::Current();
    // The game clock stands still: frames outrun the socket, and no time-out is under test here.
    NetLoadClocks::Current() = {[] { return int64_t{0}; }, [] { return 0.0; }};
    loader_ = LV_ConnectLoader::Instance();
  }
  void TearDown() override {
    if (!server_) return;
    engine::DestroyImmediate(loader_->sceneObject());
    NetLoadClocks::Current() = saved_;
    LV_UrlDef::ResetContentHosts();
  }

  // Downloads one path; the body, or none on failure (the error is reported).
  std::optional<std::vector<uint8_t>> Fetch(const std::optional<LV_Url>& url) {
    auto& result = results_.emplace_back();
    bool done = false;
    loader_->LoadWithoutRetry(url, LV_LoadSort::Normal, [&result, &done](LV_ConnectLoadPull& r, int) {
      done = true;
      if (r.bytes()) result = *r.bytes();
      EXPECT_FALSE(r.error().has_value()) << r.url().GetCurrentUrl() << ": " << r.error().value_or("");
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done && std::chrono::steady_clock::now() < deadline) {
      world_.StepFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(done) << "no answer within 10 s";
    return result;
  }

  testing_support::TestWorld world_;
  std::unique_ptr<testsupport::LoopbackServer> server_;
  LV_ConnectLoader* loader_ = nullptr;
  NetLoadClocks saved_;
  std::deque<std::optional<std::vector<uint8_t>>> results_;
};

TEST_F(ContentNetworkThreads, TheCheckListNamesFilesThatDownloadWithTheirPublishedMD5) {
  auto list = Fetch(LV_UrlDef::GetMD5CheckJsonUrl());
  ASSERT_TRUE(list);
  std::optional<ConfigMD5Info> net = LV_NetCheckConfigParser::ParseCompressdBytes(*list);
  ASSERT_TRUE(net);
  net->Preprocess();
  ASSERT_FALSE(net->picMD5s.empty());
  ASSERT_FALSE(net->totalConfigMD5.md5.empty());

  auto config = Fetch(LV_UrlDef::GetConfigDataUrl());
  ASSERT_TRUE(config);
  EXPECT_TRUE(net->totalConfigMD5.CompareMD5(*config));

  // A picture never stored here needs its image data; after the download it no longer does, its icon still does.
  ConfigMD5Info local;
  const PicMD5 picture = net->picMD5s.front();
  EXPECT_TRUE(ConfigMD5Rules::CheckPicUpdate(&*net, local, picture.picNameID, PicMD5Type::ImageData));
  auto data = Fetch(LV_UrlDef::GetPicImageDataUrl(picture.picNameID, PicDataType::Normal));
  ASSERT_TRUE(data);
  EXPECT_EQ(MD5Text(*data), picture.md5);
  ConfigMD5Rules::OnPicUpdateSuccess(&*net, local, picture.picNameID, PicMD5Type::ImageData, &*data);
  EXPECT_FALSE(ConfigMD5Rules::CheckPicUpdate(&*net, local, picture.picNameID, PicMD5Type::ImageData));
  EXPECT_EQ(ConfigMD5Rules::CheckPicUpdate(&*net, local, picture.picNameID, PicMD5Type::ImageIcon),
            !picture.md5_icon.empty());

  // Its thumbnail comes as a texture.
  std::shared_ptr<engine::Texture2D> icon;
  bool done = false;
  loader_->LoadTexture(LV_UrlDef::GetPicIconUrl(picture.picNameID, PicDataType::Normal, false), LV_LoadSort::Normal,
                       false, [&](LV_ConnectLoadPull& r, int) {
                         done = true;
                         icon = r.texture();
                       });
  for (int i = 0; i < 10'000 && !done; ++i) {
    world_.StepFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(done);
  ASSERT_NE(icon, nullptr);
  EXPECT_GT(icon->width(), 1);
}

}  // namespace
