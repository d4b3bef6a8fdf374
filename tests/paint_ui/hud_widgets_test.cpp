#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app_shell/windows/popup_run.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/io/templates.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/UIAction.h"
#include "paint_ui/widgets/GameScrollViewItem.h"
#include "paint_ui/widgets/LocateBtn.h"
#include "ui/UIManager.h"
#include "ui/effects/LV_FillAmount_RoundCorner.h"

namespace {

// A widget's template copied under the UI root canvas of a started app, where the UI camera draws it.
// Named as the test taps it (a copy may carry another name).
template <class W>
W* Place(const char* path, engine::Vector3 at, const char* name) {
  UIManager* mgr = UIManager::Instance();
  if (!mgr || !mgr->Root()) return nullptr;
  engine::SceneObject* o = engine::Templates::Instantiate(path, mgr->Root()->transform());
  if (!o) return nullptr;
  o->SetName(name);
  // Over the main window, as a HUD is.
  auto* canvas = o->AddComponent<engine::Canvas>();
  canvas->override_sorting = true;
  canvas->sorting_order = 5000;
  o->AddComponent<engine::GraphicRaycaster>();
  o->transform()->SetLocalPosition(at);
  return o->GetComponent<W>();
}

struct RingCase {
  float set, shown;
};

// The ring shows "almost" with a visible gap: from 0.98 up to (not including) 0.998 it stays at 0.98.
TEST(GameSwatchTest, TheRingNeverLooksFullBeforeItIs) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  PopupRun popup{"GameSwatchRing"};
  ASSERT_TRUE(popup.Start(popup.Options()));
  auto* item = Place<GameScrollViewItem>("UI/Common/GameScrollViewItem", {}, "GameScrollViewItem");
  ASSERT_NE(item, nullptr);
  const RingCase cases[] = {{0.f, 0.f},     {0.5f, 0.5f},     {0.97f, 0.97f},   {0.98f, 0.98f},
                            {0.99f, 0.98f}, {0.9979f, 0.98f}, {0.998f, 0.998f}, {1.f, 1.f}};
  for (const RingCase& c : cases) {
    SCOPED_TRACE(c.set);
    item->SetProgressFillAmount(c.set);
    EXPECT_FLOAT_EQ(item->ProgressFillAmount(), c.shown);
  }
}

// Selected, the swatch grows past its target and settles on it; deselected, it shrinks back. A selection during a
// shrink starts the growth from the scale reached, and every step sizes the swatch with its scale.
TEST(GameSwatchTest, GrowsAndShrinksFromWhereItIs) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  PopupRun popup{"GameSwatchEffect"};
  ASSERT_TRUE(popup.Start(popup.Options()));
  auto& driver = *popup.driver;
  auto* item = Place<GameScrollViewItem>("UI/Common/GameScrollViewItem", {}, "GameScrollViewItem");
  ASSERT_NE(item, nullptr);
  auto scale = [&] { return item->scaleNode.Get()->transform()->localScale().x; };
  auto width = [&] { return item->sceneObject()->GetComponent<engine::RectTransform>()->size_delta().x; };
  ASSERT_GT(item->originSize().x, 0.f);

  item->PlayEffect(GameScrollViewItem::EffectType::Amplify);
  EXPECT_TRUE(item->IsEffect());
  ASSERT_TRUE(driver.WaitFrames(18));  // 0.3 s: at the peak
  EXPECT_NEAR(scale(), item->_targetScale + GameScrollViewItem::kAmplifyOvershoot, 0.02f);
  ASSERT_TRUE(driver.WaitFrames(9));  // past 0.4 s: settled
  EXPECT_NEAR(scale(), item->_targetScale, 1e-3f);
  EXPECT_NEAR(width(), item->originSize().x * item->_targetScale, 0.01f);
  EXPECT_FALSE(item->IsEffect());

  item->PlayEffect(GameScrollViewItem::EffectType::Shrink);
  ASSERT_TRUE(driver.WaitFrames(9));  // half way down
  const float reached = scale();
  EXPECT_LT(reached, item->_targetScale);
  EXPECT_GT(reached, 1.f);
  item->PlayEffect(GameScrollViewItem::EffectType::Amplify);
  ASSERT_TRUE(driver.WaitFrames(1));
  EXPECT_GE(scale(), reached - 1e-3f) << "the growth starts where the shrink left it";
  ASSERT_TRUE(driver.WaitFrames(30));
  EXPECT_NEAR(scale(), item->_targetScale, 1e-3f);
  EXPECT_NEAR(width(), item->originSize().x * scale(), 0.01f);
}

// Three swatches for a look: one started, one almost done and selected, one finished.
TEST(GameSwatchTest, SwatchesAreDrawn) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  PopupRun popup{"GameSwatchShot"};
  ASSERT_TRUE(popup.Start(popup.Options()));
  const float rings[] = {0.3f, 0.99f, 1.f};
  const engine::Color colours[] = {{1.f, 0.55f, 0.6f, 1.f}, {0.45f, 0.7f, 1.f, 1.f}, {0.5f, 0.85f, 0.45f, 1.f}};
  for (int i = 0; i < 3; ++i) {
    auto* item = Place<GameScrollViewItem>("UI/Common/GameScrollViewItem", {-220.f + 220.f * i, 0.f, 0.f},
                                           ("Swatch" + std::to_string(i)).c_str());
    ASSERT_NE(item, nullptr);
    item->_text.Get()->set_text(std::to_string(i + 1));
    item->colorImg.Get()->set_color(colours[i]);
    item->SetProgressFillAmount(rings[i]);
    if (i == 1) item->PlayEffect(GameScrollViewItem::EffectType::Amplify);
    if (i == 2) item->_finishImg.Get()->sceneObject()->SetActive(true);
  }
  ASSERT_TRUE(popup.driver->WaitFrames(40));
  ASSERT_TRUE(popup.driver->Screenshot("./screenshots/paint_ui/GameScrollViewItem.png"));
  EXPECT_TRUE(popup.run.Errors().empty()) << popup.run.Errors().front();
}

// A tap raises the colour choice with the swatch's group number; a label that is no number raises nothing.
TEST(GameSwatchTest, ATapChoosesItsGroup) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  PopupRun popup{"GameSwatchTap"};
  ASSERT_TRUE(popup.Start(popup.Options()));
  auto* item = Place<GameScrollViewItem>("UI/Common/GameScrollViewItem", {}, "GameScrollViewItem");
  ASSERT_NE(item, nullptr);
  item->RegisterBtnEvent();
  std::vector<int> groups;
  auto connection = UIAction::onClickColorBlock_Orgin.Connect([&](const std::shared_ptr<ClickColorBlock_OrginArgs>& a) {
    groups.push_back(a->groudId);
    EXPECT_EQ(a->triggerType, ClickColorBlockArgs::TriggerType::Manual);
    EXPECT_FALSE(a->isRefreshItemPos);
    EXPECT_FALSE(a->isInit);
  });
  item->_text.Get()->set_text("17");
  ASSERT_TRUE(popup.driver->Tap("GameScrollViewItem/ScaleNode"));
  item->_text.Get()->set_text("x");
  ASSERT_TRUE(popup.driver->Tap("GameScrollViewItem/ScaleNode"));
  EXPECT_EQ(groups, std::vector<int>{17});
}

// The reset-view button hides until the engine says the view moved, and asks for a re-centring at most once in
// 1.5 s of game time.
TEST(LocateBtnTest, ShowsOnTheEnginesWordAndGuardsItsTaps) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  PopupRun popup{"LocateBtn"};
  ASSERT_TRUE(popup.Start(popup.Options()));
  auto& driver = *popup.driver;
  auto* button = Place<LocateBtn>("UI/Common/LocateBtn", {0.f, -600.f, 0.f}, "LocateBtn");
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(driver.WaitFrames(2));
  EXPECT_FALSE(button->sceneObject()->ActiveSelf()) << "hidden until the view moves";
  int resets = 0;
  auto connection = UIAction::onClickResetEvent.Connect([&](const std::shared_ptr<ClickResetEventArgs>&) { ++resets; });
  GameResponse::Paint::onNeedShowOrHideResetViewButton.Raise(NeedShowOrHideResetViewButtonArgs{true});
  EXPECT_TRUE(button->sceneObject()->ActiveSelf());
  ASSERT_TRUE(driver.WaitFrames(100));  // well past the guard from time 0
  ASSERT_TRUE(driver.Tap("LocateBtn"));
  ASSERT_TRUE(driver.WaitFrames(60));  // 1 s later
  ASSERT_TRUE(driver.Tap("LocateBtn"));
  EXPECT_EQ(resets, 1) << "the second tap fell inside the guard";
  ASSERT_TRUE(driver.WaitFrames(40));
  ASSERT_TRUE(driver.Tap("LocateBtn"));
  EXPECT_EQ(resets, 2);
  ASSERT_TRUE(driver.Screenshot("./screenshots/paint_ui/LocateBtn.png"));
  GameResponse::Paint::onNeedShowOrHideResetViewButton.Raise(NeedShowOrHideResetViewButtonArgs{false});
  EXPECT_FALSE(button->sceneObject()->ActiveSelf());
}

}  // namespace
