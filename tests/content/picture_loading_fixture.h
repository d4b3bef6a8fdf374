/*
 * Starts the data registry with the network off, then switches the network on and sends content
 * requests to a local server, so a picture load in a test depends only on the package files and on
 * what that server answers. The steps of SetUp build on each other: the package must be complete
 * before LoadData runs, and the content host is set only once the registry is done. Load returns
 * without waiting and its callbacks fill the returned Answer, while LoadTexture runs the world
 * itself until the handle arrives or the time is up.
 */
#pragma once

// A data registry started offline over a package with one built-in picture ("local_pic") and one net picture
// ("net_pic") of the catalogue; the content host is a loopback server that serves what a test puts on it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/catalogue/DataManager.h"
#include "content_startup.h"
#include "engine/io/files.h"
#include "engine/net/reachability.h"
#include "framework/time/LV_ClockMgr.h"
#include "paint/processing/LV_ImageDataResolver.h"
#include "paint/authoring/PictureBuilder.h"
#include "storage/LV_UrlDef.h"
#include "storage/SerializeUtil.h"
#include "support/loopback_server.h"
#include "support/test_world.h"

namespace picture_loading {

namespace files = engine::files;

// A 64x48 picture of two flat regions split by a dark line, stored as the data layer stores pictures.
inline std::vector<uint8_t> StoredPicture(int width = 64, int height = 48) {
  std::vector<engine::Color32> pixels(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      engine::Color32 c = x < width / 2 ? engine::Color32{230, 60, 60, 255} : engine::Color32{60, 90, 230, 255};
      // Written over the side colours: at width 64, columns 31 and 32 turn dark and leave 31
      // columns of each colour.
      if (x == width / 2 || x == width / 2 - 1) c = {10, 10, 10, 255};
      pixels[static_cast<size_t>(y) * width + x] = c;
    }
  PictureBuilder::Result built = PictureBuilder::Build(pixels, width, height, PictureBuilder::Options{});
  // EXPECT is used because ASSERT cannot stand in a function that returns a value.
  EXPECT_TRUE(built.ok()) << built.error;
  std::vector<uint8_t> bytes = *LV_ImageDataResolver::ToImageDataBytes(&built.data);
  // Encodes the bytes in place, after the picture has been serialized.
  SerializeUtil::EncodeBytes(bytes);
  return bytes;
}

inline std::string Text(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

class PictureLoadingFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    package_ = content_startup::MakePackage(world_);
    EXPECT_TRUE(files::CreateDirectories(package_ + "/files/ImageDatas"));
    std::string document = R"({"Global": [{"c_id": 0, "c_data": "1"}], "Picture": [
        {"c_name": "local_pic", "c_class": "A", "c_LocalNew": 1},
        {"c_name": "net_pic", "c_class": "A", "c_LocalNew": 0}]})";
    content_startup::PutBuiltInDocument(package_, document);
    picture_ = StoredPicture();
    // Only local_pic gets a file; net_pic has none in the package and has to come from the server.
    EXPECT_TRUE(files::WriteAllBytes(package_ + "/files/ImageDatas/local_pic.lv", picture_));
    engine::net::SetReachability(engine::net::NetworkReachability::NotReachable);
    // Time requests go to the local server too, so the tests need no outside clock.
    LV_ClockMgr::Instance()->SetURLs({server_.Url("/time")});
    registry_ = DataManager::Instance();
    registry_->LoadData(nullptr);
    ASSERT_TRUE(PUMP_UNTIL(world_, registry_->isDone(), 3000));
    engine::net::SetReachability(engine::net::NetworkReachability::ViaLocalArea);
    ASSERT_TRUE(LV_UrlDef::SetContentHosts({server_.Host()}));
  }
  // The content hosts outlast the fixture, so the next test would otherwise inherit the address of
  // a server that is gone.
  void TearDown() override { LV_UrlDef::ResetContentHosts(); }

  std::string NetPath(const std::string& id) {
    return LV_UrlDef::GetPicImageDataUrl(id, PicDataType::Normal)->urlContent();
  }
  struct Answer {
    bool done = false;
    ImageDataCachePtr handle;
    // Failed is also the starting value, so done has to be checked before a result is taken for a
    // real failure.
    LoadResultType result = LoadResultType::Failed;
    std::vector<LoadProgressInfo> progress;
  };
  std::shared_ptr<Answer> Load(const std::string& id, bool localOnly = false) {
    // Both callbacks share ownership of the answer, so a callback that comes after the test has
    // dropped its copy still writes to live memory.
    auto answer = std::make_shared<Answer>();
    registry_->LoadImageData(
        id, LV_LoadSort::Independent, localOnly, [answer](const LoadProgressInfo& p) { answer->progress.push_back(p); },
        [answer](ImageDataCachePtr h, LoadResultType r) {
          answer->done = true;
          answer->handle = h;
          answer->result = r;
        });
    return answer;
  }
  TextureCachePtr LoadTexture(const std::string& id, PicTextureType type) {
    bool done = false;
    TextureCachePtr handle;
    registry_->LoadPicture(id, type, LV_LoadSort::Normal, [&](TextureCachePtr h) {
      done = true;
      handle = h;
    });
    // Waits at most 2000 milliseconds; when that runs out, the handle is returned as it was
    // created, empty.
    world_.PumpRealtime([&] { return done; }, 2000);
    return handle;
  }

  // Declared first, so it is built before the server and destroyed after it.
  testing_support::TestWorld world_;
  testsupport::LoopbackServer server_;
  std::string package_;
  std::vector<uint8_t> picture_;
  // Points to the shared instance, which the fixture does not own or delete.
  DataManager* registry_ = nullptr;
};

}  // namespace picture_loading
