// The game HUD through a painting: a colour's finish and the next colour, the finish of the picture, leaving by the
// back button with and without the like prompt, the hint button and the won hint's flight.
#include <gtest/gtest.h>

#include "ads_analytics/LV_AdMgr.h"
#include "app_shell/JudgementClass.h"
#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/catalogue/DataManager.h"
#include "engine/core/transform.h"
#include "framework/GamePrefs.h"
#include "framework/hubs/UIAction.h"
#include "framework/hubs/UIBridge.h"
#include "paint_ui/widgets/ShowNotice.h"
#include "paint_ui/windows/OfferTipWindow.h"
#include "panel_game_fixture.h"
#include "ui/widgets/HelpTool.h"

namespace panel_game_test {
namespace {

// Looks at the direct children of root and returns the first with that name, or nullptr. A match
// deeper in the tree is not found, so the flight test relies on the flying copy hanging directly
// under the window.
engine::SceneObject* ChildNamed(engine::SceneObject* root, const std::string& name) {
  for (engine::Transform* t : root->transform()->children())
    if (t->sceneObject()->name() == name) return t->sceneObject();
  return nullptr;
}

// The numbers given to Show are room counts by colour, so in {1, 2, 1} one painted room finishes
// colour 1. The swatch changes its look at once, while the choice moves on later. With finished
// colours hidden, colour 2 is chosen even though auto switch is off.
TEST(PanelGameFlowTest, AFinishedColourPlaysItsFinishThenTheNextIsChosen) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  struct Case {
    const char* name;
    bool autoSwitch, hideFinished;
    int chosenAfter;
    bool swatchShownAfter;
  } const cases[] = {
      {"auto switch", true, false, 2, true},
      {"no auto switch", false, false, 1, true},
      {"finished colours hidden", false, true, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture f(std::string("PanelGameFlow_finish_") + std::to_string(&c - cases));
    ASSERT_TRUE(f.Start());
    // Both switches are set after Start and before Show, so the window opens with them in force.
    JudgementClass::SetAutoSwitchStatus(c.autoSwitch);
    JudgementClass::SetIsHideFinishedColorBlockSwitch(c.hideFinished);
    ASSERT_TRUE(f.Show({1, 2, 1}));
    ASSERT_EQ(f.window->colorBlock(), 1);
    f.PaintRoom(1);
    GameScrollViewItem& done = f.item(1);
    EXPECT_FALSE(done._text->sceneObject()->ActiveSelf());
    EXPECT_TRUE(done._finishImg->sceneObject()->ActiveSelf());
    EXPECT_FALSE(done._bgImg->sceneObject()->ActiveSelf());
    EXPECT_EQ(f.window->colorBlock(), 1) << "the next colour waits for the finish animation";
    // Sixty frames are about a second, enough to reach the last finish sprite and fade the colour
    // image to zero alpha. The checks above describe the state while the animation runs, so they
    // must stay ahead of this line.
    f.Frames(60);
    EXPECT_EQ(f.window->colorBlock(), c.chosenAfter);
    EXPECT_EQ(done.sceneObject()->ActiveSelf(), c.swatchShownAfter);
    EXPECT_EQ(done._finishImg->sprite(), f.window->finishSprite.back()) << "ends on the last frame";
    EXPECT_NEAR(done.colorImg->color().a, 0.f, 0.01f);
  }
}

TEST(PanelGameFlowTest, AFinishedGroupOutsideTheRowOnlyLogs) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  GameFixture f("PanelGameFlow_outside");
  ASSERT_TRUE(f.Start());
  ASSERT_TRUE(f.Show({1, 1}));
  // Clearing the log here makes the count of one below belong to this event alone.
  f.run.ClearLines();
  RaiseEvent(GameResponse::Paint::onFinishRoomGroup, [](FinishRoomGroupArgs& a) { a.groupID = 9; });
  f.Frames(30);
  EXPECT_EQ(f.run.CountLines("finished colour 9 is outside the 2 swatches"), 1);
  EXPECT_EQ(f.window->colorBlock(), 1);
}

TEST(PanelGameFlowTest, TheFinishedPictureHandsOverToTheFinishPanel) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  GameFixture f("PanelGameFlow_finishAll");
  ASSERT_TRUE(f.Start());
  ASSERT_TRUE(f.Show({1}));
  std::vector<PaintViewExitArgs::ExitReason> before, after;
  auto b = UIBridge::onBeforePaintViewExit.Connect(
      [&](const std::shared_ptr<PaintViewExitArgs>& a) { before.push_back(a->exitReason); });
  auto a = UIBridge::onAfterPaintViewExit.Connect(
      [&](const std::shared_ptr<PaintViewExitArgs>& e) { after.push_back(e->exitReason); });
  // The pre-finish event disables the back button. The result of the tap after it is dropped,
  // because what matters is that no exit gets reported. The finish event then gives one exit
  // before and one after, both with PaintFinish as the reason.
  RaiseEvent(GameResponse::Paint::onPreFinishAllPaint);
  EXPECT_FALSE(f.window->backMenuebtn->interactable()) << "no way back during the finish";
  static_cast<void>(f.driver->Tap(f.PathOf(f.window->backMenuebtn.Get()), 2));
  EXPECT_TRUE(before.empty());
  RaiseEvent(GameResponse::Paint::onFinishAllPaint, [](FinishAllPaintArgs& e) { e.picNameID = GameFixture::kPic; });
  EXPECT_EQ(before, std::vector{PaintViewExitArgs::ExitReason::PaintFinish});
  EXPECT_EQ(after, std::vector{PaintViewExitArgs::ExitReason::PaintFinish});
  EXPECT_FALSE(f.window->IsShown());
  EXPECT_TRUE(f.driver->WaitShown("Panel_PaintFinish"));
}

TEST(PanelGameFlowTest, TheBackButtonAndKeyLeaveWithoutAPromptWhenNoneIsDue) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  // Key and button must end in the same ClickBack exit, reported once. Each way gets its own
  // fixture, since leaving hides the window.
  for (const bool backKey : {false, true}) {
    SCOPED_TRACE(backKey ? "key" : "button");
    GameFixture f(std::string("PanelGameFlow_back_") + (backKey ? "key" : "button"));
    ASSERT_TRUE(f.Start());
    ASSERT_TRUE(f.Show());
    std::vector<PaintViewExitArgs::ExitReason> exits;
    auto conn = UIBridge::onAfterPaintViewExit.Connect(
        [&](const std::shared_ptr<PaintViewExitArgs>& a) { exits.push_back(a->exitReason); });
    f.Frames(20);  // the back button's entrance
    if (backKey) {
      ASSERT_TRUE(f.driver->Back());
    } else {
      ASSERT_TRUE(f.driver->Tap(f.PathOf(f.window->backMenuebtn.Get()), 2));
    }
    EXPECT_EQ(exits, std::vector{PaintViewExitArgs::ExitReason::ClickBack});
    EXPECT_FALSE(f.window->IsShown());
    EXPECT_FALSE(UIManager::Instance()->IsShown("Panel_like"));
    EXPECT_TRUE(UIAction::ClickedPicNameLists.empty()) << "a picture is recorded only when the prompt is due";
  }
}

enum class Video { Ready, NotReady };

// Colour 1 is the chosen one, so a request carries group 1. With a hint in hand it is sent at
// once. Without hints, an unready video brings a notice; a ready one opens the tip if the reminder
// is on, and otherwise the request goes out directly.
TEST(PanelGameFlowTest, TheHintButtonPaysByHintsOrAsksForAVideo) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  struct Case {
    const char* name;
    int hints;
    Video video;
    bool remind;
    bool requestAtOnce;
    bool tipShown;
    bool noticeShown;
  } const cases[] = {
      {"hints left", 2, Video::NotReady, true, true, false, false},
      {"no hints, no video", 0, Video::NotReady, true, false, false, true},
      {"no hints, video, reminded", 0, Video::Ready, true, false, true, false},
      {"no hints, video, not reminded", 0, Video::Ready, false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture f(std::string("PanelGameFlow_hint_") + std::to_string(&c - cases));
    ASSERT_TRUE(f.Start(c.video == Video::Ready ? R"({"rewarded": {"fill": 1, "latency": 0, "duration": 0.3}})"
                                                : R"({"rewarded": {"fill": 0}})"));
    LV_PlayerConfigAgent& agent = *DataManager::InstanceNotAutoCreate()->playerDataProxy();
    agent.AdToken(0);
    agent.SetHintCount(c.hints, true);
    GamePrefs::SetBool(PanelGame::kRemindWatchAdKey, c.remind);
    // Even with a fill of 1 the video has to load first, so the ready cases wait for it before the
    // window is shown. With a fill of 0 there is nothing to wait for.
    if (c.video == Video::Ready) {
      ASSERT_TRUE(f.run.PumpUntil([] { return LV_AdMgr::CanWatchVideoAD("null"); }, 1200)) << "no video loaded";
    }
    ASSERT_TRUE(f.Show({2, 2}));
    f.Frames(5);
    std::vector<int> requests;
    auto conn = UIAction::onClickHelpGame.Connect(
        [&](const std::shared_ptr<ClickHelpGameArgs>& a) { requests.push_back(a->groupId); });
    HelpTool& help = *f.window->m_helpTool.Get();
    EXPECT_EQ(help.tipImage->sceneObject()->ActiveSelf(), c.hints == 0 && c.video == Video::Ready)
        << "the video badge stands for no hints with a video";
    ASSERT_TRUE(f.driver->Tap(f.PathOf(help.btn.Get()), 2));
    EXPECT_EQ(requests, c.requestAtOnce ? std::vector<int>{1} : std::vector<int>{});
    EXPECT_EQ(f.window->isNoticeShown(), c.noticeShown);
    EXPECT_EQ(UIManager::Instance()->IsShown("Panel_WatchAdToGetHint"), c.tipShown);
    if (c.tipShown) {
      auto* tip = dynamic_cast<OfferTipWindow*>(UIManager::Instance()->FindWindow("Panel_WatchAdToGetHint"));
      ASSERT_NE(tip, nullptr);
      ASSERT_TRUE(tip->watchBtnHandler) << "the tip's watch button sends the request";
      // The handler is called directly instead of through a tap. The request list was still empty
      // up to here, so a single entry shows that the request comes from the tip and is sent once.
      tip->watchBtnHandler();
      EXPECT_EQ(requests, std::vector<int>{1});
    }
  }
}

TEST(PanelGameFlowTest, AWonHintFliesToTheHintIconOnEachLayout) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  for (const char* position : {"0", "1", "2"}) {
    SCOPED_TRACE(position);
    GameFixture f(std::string("PanelGameFlow_flight_") + position);
    ASSERT_TRUE(f.Start());
    Remote({{"hintpostion", position}});
    ASSERT_TRUE(f.Show());
    // The rise from 1 to 3 must create the copy within the event itself, as no frames are run
    // before the lookup. After 180 frames the copy is gone and both the count and its label read
    // 3.
    RaiseEvent(GameResponse::Data::onHintCountChanged, [](HintCountChangedArgs& a) {
      a.hintCount_old = 1;
      a.hintCount_new = 3;
    });
    engine::SceneObject* copy = ChildNamed(f.window->sceneObject(), "HintIconFlight");
    ASSERT_NE(copy, nullptr) << "a copy of the icon starts at the window's centre";
    f.Frames(180);
    EXPECT_EQ(ChildNamed(f.window->sceneObject(), "HintIconFlight"), nullptr) << "destroyed when it lands";
    EXPECT_EQ(f.window->helpCount(), 3);
    EXPECT_EQ(f.window->m_helpTool->tipText->text(), "3");
  }
  // A drop from 3 to 2 has to update the count without a flight. No frames are needed before the
  // check, because a copy would already exist by then.
  GameFixture f("PanelGameFlow_flight_fewer");
  ASSERT_TRUE(f.Start());
  ASSERT_TRUE(f.Show());
  RaiseEvent(GameResponse::Data::onHintCountChanged, [](HintCountChangedArgs& a) {
    a.hintCount_old = 3;
    a.hintCount_new = 2;
  });
  EXPECT_EQ(ChildNamed(f.window->sceneObject(), "HintIconFlight"), nullptr) << "a spent hint flies nothing";
  EXPECT_EQ(f.window->helpCount(), 2);
}

}  // namespace
}  // namespace panel_game_test
