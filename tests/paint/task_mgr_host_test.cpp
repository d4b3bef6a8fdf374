/*
 * Runs tasks through the shared task host inside a test world: worker threads do the work, and the
 * completion callbacks come while the test pumps frames. The conditions given to PumpUntil sleep a
 * little on each check, so that the workers get real time. Results and textures handed to a
 * callback belong to the receiver, which disposes or destroys them.
 */
#include <gtest/gtest.h>

#include "engine/render/image_codec.h"
#include "paint/processing/LV_DrawImgHandleTask.h"
#include "paint/processing/LV_ImgBlockSearcher.h"
#include "paint/processing/LV_ImgSpawnTask.h"
#include "paint/processing/LV_TaskMgrHost.h"
#include "paint/processing/TaskExtension.h"
#include "paint_test_util.h"
#include "support/test_world.h"

namespace {

// The workers run in real time while frames are instant: each frame also waits a little.
bool Waited() {
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Returning true lets it stand before the real condition in an && chain.
  return true;
}

class TaskMgrHostThreads : public ::testing::Test {
 protected:
  void SetUp() override { LV_ImgBlockSearcher::Instance(); }
  testing_support::TestWorld world;
};

TEST_F(TaskMgrHostThreads, TheHostCarriesTheManagersAndRunsCompletionsEachFrame) {
  ASSERT_TRUE(LV_TaskMgrHost::Instance());
  ASSERT_TRUE(LV_DrawTaskMgr::Instance());
  ASSERT_TRUE(LV_TextureSpwanTaskMgr::Instance());
  ASSERT_TRUE(LV_ZipTaskMgr::Instance());
  auto task = std::make_shared<LV_DrawImgHandleTask>(paint_test::CellPicture(30, 20, 3, 2), "hosted");
  LV_DrawTextureDataPtr result;
  task->onComplete = [&](Task& t) { result = static_cast<LV_DrawImgHandleTask&>(t).GetResult(); };
  task->Start();
  TaskExtension::DisposeOnComplete(task);
  ASSERT_TRUE(
      world.PumpUntil([&] { return Waited() && task->IsDisposed(); }, 5000, 10000, "task disposed after completing"));
  ASSERT_TRUE(result);
  // The picture has 3 x 2 cells, hence 6 rooms; the result is still readable though the task that
  // made it is already disposed.
  EXPECT_EQ(result->rooms.size(), 6u);
  result->Dispose();
  GridCoreData::current.reset();
}

TEST_F(TaskMgrHostThreads, AnImageSpawnTaskGivesATextureOrNull) {
  ASSERT_TRUE(LV_TaskMgrHost::Instance());
  std::vector<std::uint8_t> rgba(3 * 2 * 4, 200);
  const auto png = engine::EncodePng(engine::TextureFormat::RGBA32, rgba.data(), 3, 2, 3);
  ASSERT_TRUE(png.ok());
  struct Case {
    std::vector<std::uint8_t> bytes;
    bool texture;
  } cases[] = {{png.bytes, true}, {{1, 2, 3}, false}};
  for (const auto& c : cases) {
    if (!c.texture) world.ExpectLog(engine::LogType::Error, "");
    auto task = std::make_shared<LV_ImgSpawnTask>(c.bytes);
    // Null is a proper answer for the three bytes that are no image, so the wait goes by this
    // flag; waiting for a texture would fail there.
    bool called = false;
    engine::Texture2DPtr texture;
    task->StartCreate([&](engine::Texture2DPtr t) {
      called = true;
      texture = std::move(t);
    });
    ASSERT_TRUE(world.PumpUntil([&] { return Waited() && called; }, 5000, 10000, "texture created"));
    EXPECT_EQ(static_cast<bool>(texture), c.texture);
    if (texture) {
      EXPECT_EQ(texture->width(), 3);
      texture->Destroy();
    }
    task->DeleteTempFile();
    task->Dispose();
  }
}

}  // namespace
