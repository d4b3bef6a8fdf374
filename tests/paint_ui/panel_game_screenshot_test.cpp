// The game HUD drawn with each of its offers up and a notice, into build/screenshots/paint_ui/.
#include <gtest/gtest.h>

#include <filesystem>

#include "panel_game_fixture.h"

namespace panel_game_test {
namespace {

TEST(PanelGameScreenshotTest, TheHudIsDrawnWithEachOffer) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  std::filesystem::create_directories("./screenshots/paint_ui");
  GameFixture f("PanelGameShot");
  ASSERT_TRUE(f.Start());
  UIManager::Instance()->HideWindow("GameMainWindow", false);  // as the flow does when a picture opens
  ASSERT_TRUE(f.Show({3, 2, 4, 1, 2, 3}));
  f.PaintRoom(1);
  RaiseEvent(GameResponse::Paint::onADAwardHintShow, [](ADAwardHintShowArgs& a) { a.awardCount = 2; });
  f.window->ShowNoticeImg("Tap a cell to use bucket.", false, 0.f);
  f.Frames(100);
  ASSERT_TRUE(f.offer().sceneObject()->ActiveSelf());
  EXPECT_TRUE(f.offer().isAnimationPlaying()) << "the pulse clip plays once it is in";
  EXPECT_TRUE(f.driver->Screenshot("./screenshots/paint_ui/PanelGame_hint_offer.png"));
  f.offer().Hide(false, nullptr);
  RaiseEvent(GameResponse::Paint::onTriggerPaintBucket, [](TriggerPaintBucketArgs& a) { a.duration = 10; });
  f.Frames(100);
  ASSERT_TRUE(f.bucket().sceneObject()->ActiveSelf());
  EXPECT_TRUE(f.driver->Screenshot("./screenshots/paint_ui/PanelGame_bucket_offer.png"));
}

}  // namespace
}  // namespace panel_game_test
