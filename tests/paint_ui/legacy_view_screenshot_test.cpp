// The legacy paint screen and its tool bar drawn for a look: the screen on the fixture picture with its hint offer
// tab out, and the tool bar alone on a test canvas with its two offers in the row and a reset-view button.
#include <gtest/gtest.h>

#include <string>

#include "app_shell/windows/popup_run.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/event_system.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/io/templates.h"
#include "framework/hubs/GameResponse.h"
#include "legacy_view_fixture.h"
#include "paint_ui/toolbar/PaintToolbarItem.h"
#include "paint_ui/widgets/LocateBtn.h"

namespace legacy_view_test {
namespace {

using Tool = PaintToolbarItem::PaintToolbarEnum;

TEST(LegacyViewScreenshotTest, TheScreenWithTheHintOfferTab) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  LegacyViewFixture f("LegacyViewShot");
  ASSERT_TRUE(f.Open());
  f.PaintRoom(1);
  f.PaintRoom(2);
  RaiseEvent(GameResponse::Paint::onADAwardHintShow, [](ADAwardHintShowArgs& a) {
    a.awardCount = 2;
    a.shouldKeepStay = true;
  });
  f.Frames(40);
  f.hintOffer().ResetTimer();
  f.hintOffer().TickTimer(f.hintOffer().duration() * 0.4f);  // the mask part way
  ASSERT_TRUE(f.driver->Screenshot("./screenshots/paint_ui/Panel_PaintView.png"));
  EXPECT_TRUE(f.run.Errors().empty()) << f.run.Errors().front();
}

// A copy of a template under the UI root, on a canvas of its own over the main window.
engine::SceneObject* Place(const char* path, const char* name) {
  UIManager* mgr = UIManager::Instance();
  if (!mgr || !mgr->Root()) return nullptr;
  engine::SceneObject* o = engine::Templates::Instantiate(path, mgr->Root()->transform());
  if (!o) return nullptr;
  o->SetName(name);
  auto* canvas = o->AddComponent<engine::Canvas>();
  canvas->override_sorting = true;
  canvas->sorting_order = 5000;
  o->AddComponent<engine::GraphicRaycaster>();
  return o;
}

TEST(LegacyViewScreenshotTest, TheToolBarWithAnOfferAndTheResetViewButton) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  PopupRun popup{"LegacyToolbarShot"};
  ASSERT_TRUE(popup.Start(popup.Options()));
  engine::SceneObject* o = Place("UI/Panel_PaintView/PaintToolbar", "PaintToolbar");
  ASSERT_NE(o, nullptr);
  auto* bar = o->GetComponent<PaintToolbar>();
  ASSERT_NE(bar, nullptr);
  bar->Init();
  bar->AnimationEnter(Tool::tips_get, nullptr, 3);
  bar->AnimationEnter(Tool::bucket_get, nullptr, 0);
  ASSERT_TRUE(popup.driver->WaitFrames(80));
  bar->StartCountDown(Tool::bucket_get, 4.f);
  ASSERT_TRUE(popup.driver->WaitFrames(60));  // a quarter of the ring gone
  EXPECT_EQ(bar->displayList().size(), 7u);
  engine::SceneObject* locate = Place("UI/Common/LocateBtn", "LocateBtn");
  ASSERT_NE(locate, nullptr);
  locate->transform()->SetLocalPosition({380.f, 400.f, 0.f});
  ASSERT_TRUE(popup.driver->WaitFrames(2));
  NeedShowOrHideResetViewButtonArgs show;
  show.isShow = true;
  GameResponse::Paint::onNeedShowOrHideResetViewButton.Raise(show);
  ASSERT_TRUE(popup.driver->WaitFrames(2));
  ASSERT_TRUE(popup.driver->Screenshot("./screenshots/paint_ui/PaintToolbar.png"));
  EXPECT_TRUE(popup.run.Errors().empty()) << popup.run.Errors().front();
}

// A second pulse replaces the first: one endless tween on the icon, not two fighting over its scale.
TEST(LegacyViewOfferTabTest, APulseReplacesTheOneBefore) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  LegacyViewFixture f("LegacyPulse");
  ASSERT_TRUE(f.Open());
  GetHintTool& tab = f.hintOffer();
  tab.sceneObject()->SetActive(true);
  const int before = engine::TweenManager::active_count();
  tab.PlayLoopAnimation();
  const int one = engine::TweenManager::active_count();
  tab.PlayLoopAnimation();
  f.Frames(2);
  EXPECT_EQ(engine::TweenManager::active_count(), one);
  EXPECT_GT(one, before);
  tab.KillLoopAnimation();
  EXPECT_FALSE(tab.isLooping());
}

}  // namespace
}  // namespace legacy_view_test
