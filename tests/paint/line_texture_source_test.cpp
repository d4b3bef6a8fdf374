/*
 * Runs painting sessions on a picture that a loaded DataManager also knows as "cells", and watches
 * who holds a reference to its unpainted line art. The set-up writes the picture into a package
 * and waits for the registry. The tests then start a session and look up the cache entry through
 * LineArtEntry. They cover line art held until the reset, line art needed only while processing,
 * and a reset that comes before the line art.
 */
#include <gtest/gtest.h>

#include "content/catalogue/DataManager.h"
#include "content/configuration/LV_ConfigCacheMgr.h"
#include "content/content_startup.h"
#include "engine/io/files.h"
#include "engine/net/reachability.h"
#include "engine/render/texture.h"
#include "paint/processing/LV_ImageDataResolver.h"
#include "paint/processing/LV_TaskMgrHost.h"
#include "paint_view_fixture.h"
#include "storage/SerializeUtil.h"

namespace {

// Painting a built-in picture of the data layer, as the app does: processing takes the line art from the
// picture-texture cache through the source the start-up sets.
class LineTextureSourceThreads : public paint_test::PaintViewFixture {
 protected:
  // The registry must know "cells" before a session starts, so the file, the document and the load
  // are in place when this returns.
  void SetUp() override {
    // The view first, from the app's own package; the data layer's package then holds the picture.
    StartServices();
    OpenView();
    const std::string package = content_startup::MakePackage(world_);
    EXPECT_TRUE(engine::files::CreateDirectories(package + "/files/ImageDatas"));
    content_startup::PutBuiltInDocument(package, R"({"Global": [{"c_id": 0, "c_data": "1"}], "Picture": [
        {"c_name": "cells", "c_class": "A", "c_LocalNew": 1}]})");
    std::vector<std::uint8_t> stored = *LV_ImageDataResolver::ToImageDataBytes(picture_.get());
    SerializeUtil::EncodeBytes(stored);
    EXPECT_TRUE(engine::files::WriteAllBytes(package + "/files/ImageDatas/cells.lv", stored));
    // Set before LoadData, so the registry sees no network from the start of its load.
    engine::net::SetReachability(engine::net::NetworkReachability::NotReachable);
    DataManager* registry = DataManager::Instance();
    registry->LoadData(nullptr);
    // LoadData ends over later frames; the pump drives them until the registry reports done.
    ASSERT_TRUE(PUMP_UNTIL(world_, registry->isDone(), 3000));
  }
  static std::shared_ptr<LV_ImgCache> LineArtEntry() {
    return LV_ConfigCacheMgr::Instance()->GetTextureCache("cells", PicTextureType::NoPaint_High);
  }
};

TEST_F(LineTextureSourceThreads, AnOwnColourPictureTakesTheCachesLineArtAndGivesItBackWhenDone) {
  picture_->metaData->useOriginLineColor = 1;
  ASSERT_NO_FATAL_FAILURE(StartSession());
  const auto data = mgr_->GetCurrentPaintTextureData();
  const auto entry = LineArtEntry();
  ASSERT_TRUE(entry) << "the line art was asked of the data layer";
  // The same texture object, not an equal copy: the painting borrows it, which the false
  // isNewLineTex records.
  EXPECT_EQ(data->lineTexture, entry->GetTexture());
  EXPECT_FALSE(data->isNewLineTex);
  EXPECT_EQ(entry->referenceCount(), 1) << "held by the painting";
  mgr_->ResetPaint();
  EXPECT_EQ(entry->referenceCount(), 0);
}

TEST_F(LineTextureSourceThreads, APictureReadsTheCachesLineArtAndGivesItBackAtOnce) {
  ASSERT_NO_FATAL_FAILURE(StartSession());
  EXPECT_EQ(mgr_->GetCurrentPaintTextureData()->rooms.size(), 9u);
  const auto entry = LineArtEntry();
  // The cache may have no entry or one with a count of 0; both mean that the painting holds
  // nothing.
  EXPECT_TRUE(!entry || entry->referenceCount() == 0) << "the task needed only the bytes";
  mgr_->ResetPaint();
}

TEST_F(LineTextureSourceThreads, AResetWhileWaitingForTheLineArtDisposesTheTaskAndHoldsNoReference) {
  // Counted before the session, so a texture left behind by the stopped task shows in the last
  // comparison.
  const int textures = engine::Texture::LiveCount();
  mgr_->Show();
  mgr_->SetConfig(picture_, "cells");
  bool answered = false;
  mgr_->StartPaint([&](bool) { answered = true; });
  // No entry yet proves that the reset below really lands before the line art was requested.
  ASSERT_FALSE(LineArtEntry()) << "the picture file is still being read";
  mgr_->ResetPaint();
  LV_TaskMgrHost* host = LV_TaskMgrHost::Instance();
  EXPECT_EQ(host->pendingDisposeCount(), 1u);
  // It completes when the line art arrives, and the host disposes it.
  ASSERT_TRUE(world_.PumpUntil([&] { return Waited() && host->pendingDisposeCount() == 0; }, 20000, 20000,
                               "the stopped task disposed"));
  const auto entry = LineArtEntry();
  EXPECT_TRUE(!entry || entry->referenceCount() == 0) << "the late reference went back";
  EXPECT_FALSE(answered) << "a reset session answers nobody";
  // An entry with no references may stay cached, so its texture has to be released before live
  // textures are compared.
  LV_ConfigCacheMgr::Instance()->ReleaseAllUnusedTextures();
  world_.StepFrames(3);
  EXPECT_EQ(engine::Texture::LiveCount(), textures);
  // The next session on the picture is served as usual.
  ASSERT_NO_FATAL_FAILURE(StartSession());
  mgr_->ResetPaint();
}

}  // namespace
