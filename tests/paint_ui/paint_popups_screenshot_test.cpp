#include <gtest/gtest.h>

#include <filesystem>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app_shell/windows/popup_run.h"
#include "engine/core/scene_object.h"
#include "framework/hubs/UIAction.h"
#include "engine/render/texture2d.h"
#include "framework/hubs/GameResponse.h"
#include "paint_ui/windows/Panel_BonusTip.h"
#include "paint_ui/windows/Panel_PaintMinMap.h"
#include "paint_ui/windows/Panel_BucketTip.h"
#include "ui/UIManager.h"

namespace {

struct ShotCase {
  const char* className;
  const char* file;
  std::function<void(LV_WindowParam&)> bag = nullptr;
  std::function<bool(PopupRun&, LV_AWindow&)> before = nullptr;  // after the enter animation, before the shot
};

// Each popup of the paint screens opens from its template on the real start-up road and is drawn for a look, with
// no error logged: the offers, the bonus tip once its picture is in, the like prompt, the bucket tip half way
// through its sweep, the highlight choice, the paint settings and the minimap over a picture.
TEST(PaintPopupsScreenshotTest, EachPopupOpensAndIsDrawn) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  const ShotCase cases[] = {
      {"Panel_WatchAdToUnlockPic", "Panel_WatchAdToUnlockPic"},
      {"Panel_RemoveWaterMarkTip", "Panel_RemoveWaterMarkTip"},
      {"Panel_WatchAdToUnlockGalleryPos", "Panel_WatchAdToUnlockGalleryPos"},
      {"Panel_WatchAdToGetHint", "Panel_WatchAdToGetHint"},
      {"Panel_WatchAdToUnlockGalleryWall", "Panel_WatchAdToUnlockGalleryWall",
       [](LV_WindowParam& b) { b.Set(LV_WindowParam::KeyCoin, 80); }},
      {"Panel_WatchAdLimitTip", "Panel_WatchAdLimitTip"},
      {"Panel_BonusTip", "Panel_BonusTip",
       [](LV_WindowParam& b) { b.Set(LV_WindowParam::KeyPicname, std::string("animal_pig_3")); },
       [](PopupRun& p, LV_AWindow& w) {
         auto& tip = dynamic_cast<Panel_BonusTip&>(w);
         return p.run.PumpUntil([&] { return tip.btn_watchVideo.Get()->sceneObject()->ActiveSelf(); }, 600);
       }},
      {"Panel_like", "Panel_like"},
      {"LV_DrawHighlightImg", "LV_DrawHighlightImg"},
      {"Panel_PaintSetting", "Panel_PaintSetting"},
      {"Panel_PaintMinMap", "Panel_PaintMinMap", nullptr,
       [](PopupRun& p, LV_AWindow&) {
         // A tall picture in soft bands, the middle of its upper half in view.
         auto args = std::make_shared<MinimapStateChangedArgs>();
         args->isShow = true;
         auto texture = engine::Texture2D::Create(128, 192);
         for (int y = 0; y < 192; ++y)
           for (int x = 0; x < 128; ++x)
             texture->SetPixel32(x, y,
                                 {static_cast<std::uint8_t>(200 + (x * 55) / 128),
                                  static_cast<std::uint8_t>(150 + (y * 100) / 192), 220, 255});
         (void)texture->Apply(false);
         args->minimapTexture = texture;
         args->viewport = {0.2f, 0.5f, 0.5f, 0.35f};
         Panel_PaintMinMap::OnMinimapStateChanged(args);
         return bool(p.driver->WaitFrames(40));
       }},
      {"Panel_BucketTip", "Panel_BucketTip", nullptr,
       [](PopupRun& p, LV_AWindow& w) {
         dynamic_cast<Panel_BucketTip&>(w).PlayAnimation();
         return bool(p.driver->WaitFrames(46));  // the colour half way over the picture
       }},
  };
  for (const ShotCase& c : cases) {
    SCOPED_TRACE(c.file);
    PopupRun popup{std::string("PaintPopupShot_") + c.file};
    ASSERT_TRUE(popup.Start(popup.Options()));
    auto bag = std::make_shared<LV_WindowParam>();
    if (c.bag) c.bag(*bag);
    LV_AWindow* w = UIManager::Instance()->ShowWindow(c.className, true, bag);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(popup.driver->WaitShown(c.className));
    ASSERT_TRUE(popup.driver->WaitFrames(40));
    if (c.before) {
      ASSERT_TRUE(c.before(popup, *w));
    }
    ASSERT_TRUE(popup.driver->Screenshot(std::string("./screenshots/paint_ui/") + c.file + ".png"));
    EXPECT_TRUE(popup.run.Errors().empty()) << popup.run.Errors().front();
  }
}

}  // namespace
