/*
 * Runs picture loads against a loopback server and checks where each picture comes from: the
 * package, the memory cache, the stored file or a download. Load starts a load and returns an
 * answer that fills in as the load goes on, so most tests pump the world until it is done and only
 * then read the result. Where the answer must be there when the call returns, nothing is pumped.
 * The server's request counts show whether a path touched the network. The last tests cover the
 * textures made from a picture and the joining of two saved pictures into one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/catalogue/DataManager.h"
#include "content/configuration/LV_ConfigCacheMgr.h"
#include "content_startup.h"
#include "picture_loading_fixture.h"
#include "engine/io/codec/zip.h"
#include "engine/io/files.h"
#include "engine/io/roots.h"
#include "engine/net/reachability.h"
#include "engine/render/texture2d.h"
#include "framework/time/LV_ClockMgr.h"
#include "paint/processing/LV_ImageDataResolver.h"
#include "paint/authoring/PictureBuilder.h"
#include "storage/LV_UrlDef.h"
#include "storage/PathDefine.h"
#include "storage/SerializeUtil.h"
#include "support/loopback_server.h"
#include "support/test_world.h"

namespace {

namespace files = engine::files;
using picture_loading::StoredPicture;
using picture_loading::Text;

class PictureLoadingTest : public picture_loading::PictureLoadingFixture {};

TEST_F(PictureLoadingTest, AnUnknownPictureFailsAtOnce) {
  auto answer = Load("nobody");
  EXPECT_TRUE(answer->done) << "answered before the call returned";
  EXPECT_EQ(answer->result, LoadResultType::Failed);
  EXPECT_EQ(answer->handle, nullptr);
}

TEST_F(PictureLoadingTest, BuiltInPicturesComeFromThePackageThenFromTheCache) {
  auto first = Load("local_pic");
  ASSERT_TRUE(world_.PumpRealtime([&] { return first->done; }, 2000));
  ASSERT_EQ(first->result, LoadResultType::Success);
  ASSERT_TRUE(first->handle && first->handle->GetImageData());
  EXPECT_EQ(first->handle->GetImageData()->metaData->roomDatas.size(), 2u);
  // Two separate signs of the source: the first progress report is not flagged as a net load, and
  // the server saw no request for the picture.
  EXPECT_FALSE(first->progress.front().isNet);
  EXPECT_EQ(server_.RequestCount(NetPath("local_pic")), 0) << "a built-in picture never downloads";

  auto second = Load("local_pic");
  EXPECT_TRUE(second->done) << "a cache hit answers at once";
  EXPECT_EQ(second->handle, first->handle);
  // A cache hit still sends the start report and then a full 1.0, so a listener that waits for
  // either one works the same as after a real load.
  ASSERT_EQ(second->progress.size(), 2u);
  EXPECT_TRUE(second->progress[0].isOnStart);
  EXPECT_EQ(second->progress[1].progress, 1.0f);
  auto entry = LV_ConfigCacheMgr::Instance()->GetImageDataCache("local_pic");
  // Neither answer has been released yet, so one shared handle carries two retains.
  EXPECT_EQ(entry->referenceCount(), 2) << "each receiver holds one retain";
}

TEST_F(PictureLoadingTest, ADownloadIsStoredAsReceivedAndServesTheNextLoadFromTheFile) {
  server_.PutFile(NetPath("net_pic"), Text(picture_));
  auto first = Load("net_pic");
  // Started before the world is pumped, so this load meets the first one still running and joins
  // it rather than finding a finished picture in the cache.
  auto joined = Load("net_pic");
  ASSERT_TRUE(world_.PumpRealtime([&] { return first->done && joined->done; }, 2000));
  ASSERT_EQ(first->result, LoadResultType::Success);
  ASSERT_EQ(joined->result, LoadResultType::Success);
  EXPECT_EQ(first->handle, joined->handle) << "one download serves both callers";
  EXPECT_EQ(server_.RequestCount(NetPath("net_pic")), 1);
  const std::string stored = PathDefine::GetDownloadedImageDataPath("net_pic");
  // The answer does not wait for the stored copy to be written, so the file gets a wait of its
  // own.
  ASSERT_TRUE(world_.PumpRealtime([&] { return files::Exists(stored); }, 2000));
  EXPECT_EQ(*files::ReadAllBytes(stored), picture_);

  // Both retains are given back and the cache is emptied, so the next load cannot be answered from
  // memory. With the request count still at 1 afterwards, the stored file is the source that
  // remains.
  first->handle->Release();
  joined->handle->Release();
  LV_ConfigCacheMgr::Instance()->ReleaseAllImageDatas();
  auto again = Load("net_pic");
  ASSERT_TRUE(world_.PumpRealtime([&] { return again->done; }, 2000));
  EXPECT_EQ(again->result, LoadResultType::Success);
  EXPECT_EQ(server_.RequestCount(NetPath("net_pic")), 1) << "served from the stored file";
}

TEST_F(PictureLoadingTest, FailuresNeverStoreAnythingAndLocalOnlyNeverDownloads) {
  // The second argument keeps the load to what the device holds. Nothing is stored for this
  // picture, so it fails within the call.
  auto local_only = Load("net_pic", true);
  EXPECT_TRUE(local_only->done);
  EXPECT_EQ(local_only->result, LoadResultType::Failed);
  EXPECT_EQ(server_.RequestCount(NetPath("net_pic")), 0);

  // Expected logs are declared before the load that writes them. No file was put on the server for
  // this path, so the download can only fail.
  world_.ExpectLog(engine::LogType::Warning, "DataManager: _DoLoadImageData_Net(): NetLoad error! picNameID = net_pic");
  world_.ExpectLog(engine::LogType::Error, "");
  auto missing = Load("net_pic");
  ASSERT_TRUE(world_.PumpRealtime([&] { return missing->done; }, 4000));
  EXPECT_EQ(missing->result, LoadResultType::Failed);
  EXPECT_FALSE(files::Exists(PathDefine::GetDownloadedImageDataPath("net_pic"))) << "an error page is no picture";
}

TEST_F(PictureLoadingTest, TexturesOfEveryKind) {
  TextureCachePtr thumb = LoadTexture("local_pic", PicTextureType::NoPaint_Low);
  ASSERT_TRUE(thumb && thumb->GetTexture());
  EXPECT_EQ(thumb->GetTexture()->name(), "local_pic");
  EXPECT_EQ(LV_ConfigCacheMgr::Instance()->GetImageDataCache("local_pic")->referenceCount(), 0)
      << "the thumbnail lets the picture data go once it is made";

  TextureCachePtr high = LoadTexture("local_pic", PicTextureType::NoPaint_High);
  ASSERT_TRUE(high && high->GetTexture());
  EXPECT_EQ(high->GetTexture()->width(), 64);
  EXPECT_EQ(high->GetTexture()->height(), 48);
  EXPECT_EQ(high->GetTexture()->name(), "local_pic_lineTex");

  // The same picture that gave a 64 by 48 texture above comes out 512 wide here, and the suffix of
  // the name tells the two line textures apart.
  TextureCachePtr middle = LoadTexture("local_pic", PicTextureType::NoPaint_Middle);
  ASSERT_TRUE(middle && middle->GetTexture());
  EXPECT_EQ(middle->GetTexture()->width(), 512);
  EXPECT_EQ(middle->GetTexture()->name(), "local_pic_lineTex_middle");

  EXPECT_EQ(LoadTexture("local_pic", PicTextureType::Paint_Low), nullptr) << "never saved: nothing";
  // A painted texture that was never saved must not send the loader to the picture's icon on the
  // network either.
  EXPECT_EQ(server_.RequestCount(LV_UrlDef::GetPicIconUrl("local_pic", PicDataType::Normal, false)->urlContent()), 0);
}

TEST_F(PictureLoadingTest, LongPicturesJoinTheirHalvesSideBySide) {
  // Saves a picture of one flat colour at the path where its Paint_Low texture is looked up, so
  // the loader below reads it as a saved painting. The folder is made first, because the file
  // cannot be written without it.
  auto write = [](const std::string& id, int w, int h, engine::Color32 colour) {
    auto t = engine::Texture2D::Create(w, h, engine::TextureFormat::ARGB32, false, id);
    std::vector<engine::Color32> pixels(static_cast<size_t>(w) * h, colour);
    t->SetPixels32(pixels);
    EXPECT_TRUE(
        files::CreateDirectories(files::Parent(PathDefine::GetPicTexturePath(id, PicTextureType::Paint_Low, false))));
    EXPECT_TRUE(
        files::WriteAllBytes(PathDefine::GetPicTexturePath(id, PicTextureType::Paint_Low, false), t->EncodeToPNG()));
  };
  // The halves differ in height on purpose: the joined picture is 100 + 100 = 200 wide and as high
  // as the taller half, 200.
  write("left", 100, 200, {255, 0, 0, 255});
  write("right", 100, 150, {0, 0, 255, 255});
  auto joined = DataManager::LoadLongPictureImmediateNotCache("left", "right", PicTextureType::Paint_Low);
  ASSERT_TRUE(joined);
  EXPECT_EQ(joined->width(), 200);
  EXPECT_EQ(joined->height(), 200);
  // Column 10 lies in the left half and column 150 is column 50 of the right one. Rows count from
  // the bottom, so the right half fills rows 0 to 149 and row 190 above it stays transparent.
  EXPECT_EQ(joined->GetPixel32(10, 10).r, 255);
  EXPECT_EQ(joined->GetPixel32(150, 10).b, 255);
  EXPECT_EQ(joined->GetPixel32(150, 190).a, 0) << "above the shorter half stays empty";
  // One missing half gives no picture at all, not a picture with a gap.
  EXPECT_EQ(DataManager::LoadLongPictureImmediateNotCache("left", "absent", PicTextureType::Paint_Low), nullptr);
  EXPECT_TRUE(DataManager::LoadLongPictureBytesImmediateNotCache("left", "right", PicTextureType::Paint_Low));
}

}  // namespace
