// The legacy paint screen on the app's own road: the app started as the executable starts it with
// --paint-screen legacy, a real picture opened as a tap on its gallery cell opens it, the paint engine running.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/LV_AdMgr.h"
#include "app/OpenPictureOption.h"
#include "app/PaintScreenOption.h"
#include "content/catalogue/DataHelper.h"
#include "content/configuration/ServerConfigHelper.h"
#include "engine/core/scoped_connection.h"
#include "engine/io/files.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/HubEvent.h"
#include "framework/hubs/UIBridge.h"
#include "framework/hubs/UIEventAction.h"
#include "paint/session/LV_DrawMgr.h"
#include "paint_ui/strip/BlockPanel.h"
#include "paint_ui/toolbar/PaintToolbar.h"
#include "paint_ui/tools/PaintViewTool.h"
#include "paint_ui/widgets/ProgressValue.h"
#include "paint_ui/windows/Panel_PaintView.h"
#include "support/app_run.h"
#include "support/ui_test_driver.h"
#include "ui/UIManager.h"

namespace legacy_road_test {
namespace {

bool HavePackage() { return std::filesystem::is_directory("./assets/resources"); }

constexpr const char* kWindow = "Panel_PaintView";
constexpr const char* kBackButton = "Panel_PaintView/Root/TopBar/BtnBack";

class LegacyRoad {
 public:
  explicit LegacyRoad(const std::string& name) : run(name) {}

  // serverJson: the host's server configuration (remote values), none when empty.
  ::testing::AssertionResult Start(const std::string& serverJson = "") {
    AppRootOptions o = run.Options();
    o.paintWindow = PaintScreenOption::WindowClassOf("legacy").value_or("");
    o.withPaintWorkers = true;
    o.screenWidth = 1080;
    o.screenHeight = 1920;
    if (!serverJson.empty()) {
      std::filesystem::create_directories(run.base());
      o.serverConfigFile = (run.base() / "server.json").string();
      if (!engine::files::WriteAllText(o.serverConfigFile, serverJson))
        return ::testing::AssertionFailure() << "cannot write the server configuration";
    }
    if (!run.Start(o)) return ::testing::AssertionFailure() << "the app did not start";
    if (!run.PumpUntil(OpenPictureOption::ReadyForClick, 8000))
      return ::testing::AssertionFailure() << "the gallery never became ready for a tap";
    driver = std::make_unique<testing_support::UiTestDriver>(run);
    return ::testing::AssertionSuccess();
  }

  // After the tap (or the detail's continue): the loading view gone, the picture ready in the legacy screen.
  ::testing::AssertionResult WaitPainting() {
    const bool ready = run.PumpUntil(
        [] {
          const LV_DrawMgr* mgr = LV_DrawMgr::InstanceNotAutoCreate();
          UIManager* windows = UIManager::Instance();
          return mgr && mgr->CurrentState() == LV_DrawMgr::State::Ready && windows->IsShown(kWindow) &&
                 !windows->IsShown("Panel_Loading");
        },
        6000);
    if (!ready) return ::testing::AssertionFailure() << "the legacy paint screen did not open on the picture";
    window = dynamic_cast<Panel_PaintView*>(UIManager::Instance()->FindWindow(kWindow));
    if (!window) return ::testing::AssertionFailure() << "the shown window is no legacy paint screen";
    return driver->WaitFrames(30);
  }

  ::testing::AssertionResult Open(const std::string& pic) {
    OpenPictureOption::Click(pic);
    return WaitPainting();
  }

  std::string Percent() const {
    const ProgressValue* widget = window ? window->paintProgress.Get() : nullptr;
    return widget && widget->lb_progress.Get() ? widget->lb_progress->text() : std::string("(no percentage widget)");
  }
  bool StripShown() const { return window->blockPanel->sceneObject()->ActiveInHierarchy(); }
  bool ToolBarShown() const { return window->rect_paintToolBarRoot->sceneObject()->ActiveSelf(); }

  testing_support::AppRun run;
  std::unique_ptr<testing_support::UiTestDriver> driver;
  Panel_PaintView* window = nullptr;
};

// A picture painted to its end in the legacy screen is finished for good: the next start opens it, through the
// detail's continue button, with "Completed!" kept up and neither colour strip nor tool bar to paint with.
TEST(LegacyRoadTest, AFinishedPictureReopensCompletedWithoutStripOrToolBar) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  constexpr const char* kPic = "animal_pig_3";
  LegacyRoad road("LegacyRoad_completed");
  ASSERT_TRUE(road.Start());
  ASSERT_TRUE(road.Open(kPic));
  EXPECT_FALSE(road.window->isNoticeShown()) << "an unfinished picture opens without a notice";
  EXPECT_TRUE(road.StripShown());
  EXPECT_TRUE(road.ToolBarShown());
  EXPECT_EQ(road.Percent(), "0");

  bool finished = false;
  auto done = GameResponse::Paint::onFinishAllPaint.Connect([&](const auto&) { finished = true; });
  std::vector<std::string> percents;
  for (int colour = 0; colour < 20 && !finished; ++colour) {
    ASSERT_TRUE(road.driver->PaintColour()) << "colour " << colour;
    percents.push_back(road.Percent());
    ASSERT_TRUE(road.driver->WaitFrames(60));  // the swatch's finish and the next colour's selection
  }
  ASSERT_TRUE(finished);
  ASSERT_GE(percents.size(), 2u);
  EXPECT_NE(percents.front(), "0") << "the percentage follows the painting";
  EXPECT_EQ(percents.back(), "100");
  ASSERT_TRUE(road.driver->WaitShown("Panel_PaintFinish"));
  EXPECT_FALSE(road.window->IsShown());
  road.run.Stop();

  ASSERT_TRUE(road.Start());
  ASSERT_TRUE(DataHelper::IsPictureHasFinished(kPic)) << "the finish was saved";
  OpenPictureOption::Click(kPic);
  ASSERT_TRUE(road.driver->WaitShown("Panel_PaintDetail")) << "a finished picture's tap opens its detail";
  RaiseEvent(UIBridge::onDetailViewBtnClick, [&](DetailViewBtnClickArgs& a) {
    a.btnType = DetailBtnType::Continue;
    a.picName = kPic;
  });
  ASSERT_TRUE(road.WaitPainting());
  ASSERT_TRUE(road.window->isNoticeShown());
  EXPECT_EQ(road.window->noticeText(), Panel_PaintView::kNoticeCompleted);
  EXPECT_FALSE(road.StripShown());
  EXPECT_FALSE(road.ToolBarShown());
  EXPECT_TRUE(road.window->btn_back->sceneObject()->ActiveSelf()) << "the way back stays";
  EXPECT_EQ(road.Percent(), "100");
  // Longer than any timed notice: this one has no timer.
  ASSERT_TRUE(road.driver->WaitFrames(static_cast<int>(Panel_PaintView::kNoticeSeconds * 60) + 60));
  EXPECT_TRUE(road.window->isNoticeShown());
  EXPECT_EQ(road.window->noticeText(), Panel_PaintView::kNoticeCompleted);
}

// With the remote like switch on and a second of painting, leaving a picture entered for the first time asks for the
// like prompt before the exit events, by the back button and by the back key alike; a second visit leaves without.
TEST(LegacyRoadTest, BackAsksForTheLikePromptOnlyOnAFirstVisit) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  LegacyRoad road("LegacyRoad_like");
  ASSERT_TRUE(road.Start(R"({"PopupLike_Switch": "1", "PopupLike_Latency": "1"})"));
  ASSERT_TRUE(road.run.PumpUntil([] { return ServerConfigHelper::ShouldPopupLike(); }, 6000)) << "the remote switch";
  struct Case {
    const char* pic;
    bool byKey;
    bool asked;
  } const cases[] = {
      {"animal_pig_3", false, true},
      {"animal_pig_3", true, false},
      {"animal_tiger_2", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pic) + (c.byKey ? " by the key" : " by the button"));
    ASSERT_TRUE(road.Open(c.pic));
    ASSERT_TRUE(road.driver->WaitFrames(90));  // a second of painting
    ASSERT_TRUE(ServerConfigHelper::CanPopupLikeNow_OnExitPaint());
    std::vector<std::string> events;
    bool likeShown = false;
    auto shows = UIManager::Instance()->onWindowShowImmediate.Connect([&](LV_AWindow& w) {
      if (w.className() == "Panel_like") likeShown = true;
    });
    auto before = UIBridge::onBeforePaintViewExit.Connect([&](const std::shared_ptr<PaintViewExitArgs>& a) {
      events.push_back(std::string("before:") + (likeShown ? "asked" : "not asked") +
                       (a->exitReason == PaintViewExitArgs::ExitReason::ClickBack ? ":back" : ":finish"));
    });
    auto after = UIBridge::onAfterPaintViewExit.Connect([&](const auto&) { events.push_back("after"); });
    if (c.byKey) ASSERT_TRUE(road.driver->Back());
    else ASSERT_TRUE(road.driver->Tap(kBackButton));
    EXPECT_EQ(events, (std::vector<std::string>{c.asked ? "before:asked:back" : "before:not asked:back", "after"}));
    ASSERT_TRUE(road.driver->WaitShown("GameMainWindow"));
    if (c.asked) {  // the prompt stays over the gallery until the player answers it
      ASSERT_TRUE(road.driver->WaitShown("Panel_like"));
      ASSERT_TRUE(road.driver->WaitFrames(40));
      ASSERT_TRUE(road.driver->Tap("Panel_like/bg/quitBtn"));
      ASSERT_TRUE(road.driver->WaitHidden("Panel_like"));
    }
    EXPECT_FALSE(UIManager::Instance()->IsShown("Panel_like"));
    ASSERT_TRUE(road.driver->WaitFrames(30));
  }
}

// Whichever offer is out leaves once rewarded videos stop being available; the paint engine hears that its bucket
// offer was dropped, so it can offer again.
TEST(LegacyRoadTest, TheShownOfferLeavesWhenVideosStopBeingAvailable) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  using Reason = PaintRoomToolCloseArgs::PaintToolCloseReason;
  enum class Offer { Hints, BucketWithVideo, FreeBucket };
  struct Case {
    const char* name;
    Offer offer;
    std::vector<Reason> closes;
  } const cases[] = {
      {"hint offer", Offer::Hints, {}},
      {"bucket offer asking for a video", Offer::BucketWithVideo, {Reason::UnUse}},
      {"free bucket offer", Offer::FreeBucket, {Reason::UnUse}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LegacyRoad road(std::string("LegacyRoad_videos_") + std::to_string(&c - cases));
    ASSERT_TRUE(road.Start());
    ASSERT_TRUE(road.Open("animal_pig_3"));
    ASSERT_TRUE(road.run.PumpUntil([] { return LV_AdMgr::CanWatchVideoAD(); }, 3000)) << "a video to begin with";
    std::vector<Reason> closes;
    auto heard = UIEventAction::onPaintRoomToolClose.Connect(
        [&](const std::shared_ptr<PaintRoomToolCloseArgs>& a) { closes.push_back(a->closeReason); });
    PaintViewTool* tool = nullptr;
    if (c.offer == Offer::Hints) {
      tool = road.window->getHintTool.Get();
      RaiseEvent(GameResponse::Paint::onADAwardHintShow, [](ADAwardHintShowArgs& a) {
        a.awardCount = 2;
        a.shouldKeepStay = true;
      });
    } else {
      tool = road.window->getBucketTool.Get();
      RaiseEvent(GameResponse::Paint::onTriggerPaintBucket, [&](TriggerPaintBucketArgs& a) {
        a.duration = 5;
        a.dontCountdown = true;
        a.shouldShowAD = c.offer == Offer::BucketWithVideo;
      });
    }
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(road.driver->WaitFrames(30));
    ASSERT_TRUE(tool->isShown());
    const auto gate = LV_AdMgr::allowShowVideoADFunc;
    LV_AdMgr::allowShowVideoADFunc = [] { return false; };  // the fault: no video any more
    static_cast<void>(LV_AdMgr::CheckVideoStateNow());
    const bool framesRan = road.driver->WaitFrames(40);
    LV_AdMgr::allowShowVideoADFunc = gate;
    ASSERT_TRUE(framesRan);
    EXPECT_FALSE(tool->isShown()) << "its slide out ended";
    EXPECT_EQ(closes, c.closes);
  }
}

}  // namespace
}  // namespace legacy_road_test
