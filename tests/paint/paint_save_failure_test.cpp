// A painted thumbnail that cannot be written, through the real save road: the save is a failed one for its
// caller, and everything after the thumbnail still happens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/configuration/LV_ConfigCacheMgr.h"
#include "framework/hubs/GameResponse.h"
#include "paint/session/LV_DrawMgr.h"
#include "paint_view_fixture.h"
#include "content/catalogue/DataSaver.h"
#include "storage/FileHelper.h"
#include "storage/PathDefine.h"
#include "support/empty_data_registry.h"

namespace {

namespace fs = std::filesystem;

const PicTextureType kThumbnails[] = {PicTextureType::Paint_Low, PicTextureType::Paint_Middle,
                                      PicTextureType::Paint_High};

class PaintSaveFailureThreads : public paint_test::PaintViewFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(PaintViewFixture::SetUp());
    // The saver writes the player save after each saved painting, as in the app.
    ASSERT_TRUE(testing_support::LoadEmptyDataRegistry(world_));
    DataSaver::Instance();
    // The generated picture is in no package: its line texture is made anew, as the processing says.
    world_.ExpectLog(engine::LogType::Error, "LoadPicture failed");
    ASSERT_NO_FATAL_FAILURE(StartSession());
  }

  static std::string ThumbnailPath(PicTextureType type) { return PathDefine::GetPicTexturePath("cells", type, false); }
  static std::string PlayerSavePath() { return PathDefine::GetPlayerSavePath("user"); }

  // The thumbnail's name is taken by a folder with a file in it: the write's rename over it fails, for any user.
  void BlockThumbnail(PicTextureType type) {
    const fs::path blocked = ThumbnailPath(type);
    fs::remove_all(blocked);
    fs::create_directories(blocked);
    std::ofstream(blocked / "keep") << "x";
    world_.ExpectLog(engine::LogType::Error, blocked.string());
    world_.ExpectLog(engine::LogType::Warning, "thumbnail");
  }
  static void Unblock(PicTextureType type) { fs::remove_all(ThumbnailPath(type)); }

  void PaintFirst(std::size_t count) {
    const std::vector<RoomPtr> rooms = AllRooms();
    for (std::size_t i = 0; i < count && i < rooms.size(); ++i) Paint(rooms[i]);
  }

  struct Events {
    int saves = 0, afterSaves = 0, finishes = 0;
    bool savedAsFinished = false;
  };
  Events events_;
  engine::ScopedConnection c1_ = GameResponse::Paint::onSavePaintedData.Connect([this](auto a) {
    ++events_.saves;
    events_.savedAsFinished = a->isFinishPaint;
  });
  engine::ScopedConnection c2_ =
      GameResponse::Paint::onAfterSavePaintedData.Connect([this](auto) { ++events_.afterSaves; });
  engine::ScopedConnection c3_ = GameResponse::Paint::onFinishAllPaint.Connect([this](auto) { ++events_.finishes; });
};

TEST_F(PaintSaveFailureThreads, AFailedThumbnailFailsTheSaveButTheRestOfTheSaveRuns) {
  PaintFirst(3);
  BlockThumbnail(PicTextureType::Paint_High);
  fs::remove(PlayerSavePath());

  const PaintSaveResult result = mgr_->CheckSave();
  EXPECT_TRUE(result.due);
  EXPECT_FALSE(result.ok()) << "a thumbnail that did not reach the disk is no saved thumbnail";
  EXPECT_TRUE(result.progressWritten);
  EXPECT_EQ(result.thumbnailsWritten, 2);
  EXPECT_EQ(result.thumbnailsFailed, 1);
  EXPECT_FALSE(mgr_->lastSave().ok());
  EXPECT_TRUE(world_.HasLog(engine::LogType::Warning, "Paint_High of cells could not be written"));

  // The other thumbnails, the cache, the steps, the save events and the player save all happened.
  EXPECT_TRUE(fs::is_regular_file(ThumbnailPath(PicTextureType::Paint_Low)));
  EXPECT_TRUE(fs::is_regular_file(ThumbnailPath(PicTextureType::Paint_Middle)));
  for (PicTextureType type : kThumbnails)
    EXPECT_TRUE(LV_ConfigCacheMgr::Instance()->GetTextureCache("cells", type)) << ToString(type);
  const auto saved = FileHelper::LoadPicSaveData("cells");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->record.steps.size(), 3u);
  EXPECT_EQ(events_.saves, 1);
  EXPECT_EQ(events_.afterSaves, 1);
  EXPECT_TRUE(fs::is_regular_file(PlayerSavePath())) << "the player save follows the painting's save";

  // The save stays due, so the next save point writes the missing thumbnail.
  EXPECT_TRUE(mgr_->IsSaveDataDirty());
  Unblock(PicTextureType::Paint_High);
  const PaintSaveResult again = mgr_->CheckSave();
  EXPECT_TRUE(again.ok());
  EXPECT_EQ(again.thumbnailsWritten, 3);
  EXPECT_TRUE(fs::is_regular_file(ThumbnailPath(PicTextureType::Paint_High)));
  EXPECT_FALSE(mgr_->IsSaveDataDirty());
}

TEST_F(PaintSaveFailureThreads, TheFinishIsKeptWhenItsThumbnailCannotBeWritten) {
  BlockThumbnail(PicTextureType::Paint_Low);
  const std::size_t rooms = AllRooms().size();
  PaintFirst(rooms);
  ASSERT_TRUE(world_.PumpUntil([&] { return Waited() && events_.finishes > 0; }, 20000, 20000, "the finish"));

  EXPECT_FALSE(mgr_->lastSave().ok());
  EXPECT_EQ(mgr_->lastSave().thumbnailsFailed, 1);
  EXPECT_EQ(events_.saves, 1);
  EXPECT_TRUE(events_.savedAsFinished) << "the finished state reaches the save's listeners";
  const auto saved = FileHelper::LoadPicSaveData("cells");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->record.steps.size(), rooms) << "every step is stored";
  EXPECT_TRUE(fs::is_regular_file(ThumbnailPath(PicTextureType::Paint_High)));
}

}  // namespace
