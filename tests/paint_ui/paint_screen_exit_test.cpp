// The paint screen's exit order (the like prompt when due, the finish panel before the exit events) and its notice.
#include <gtest/gtest.h>

#include "app/OpenPictureOption.h"
#include "content/catalogue/DataHelper.h"
#include "content/configuration/ServerConfigHelper.h"
#include "framework/hubs/UIBridge.h"
#include "paint/session/LV_DrawMgr.h"
#include "paint_screen_fixture.h"

namespace paint_screen_test {
namespace {

// What was asked of the window manager by class name: shown, or refused with a line while the class is not built.
int Asked(testing_support::AppRun& run, const std::string& cls, const std::vector<std::string>& shown) {
  return run.CountLines("'" + cls + "'") + static_cast<int>(std::count(shown.begin(), shown.end(), cls));
}

struct Order {
  std::vector<std::string> events;
  engine::ScopedConnection before, after, shows;
  std::vector<std::string> shown;
  Order(testing_support::AppRun& run, const std::string& asked) {
    const int base = Asked(run, asked, shown);
    before =
        UIBridge::onBeforePaintViewExit.Connect([&run, this, asked, base](const std::shared_ptr<PaintViewExitArgs>& a) {
          events.push_back(std::string("before:") + (Asked(run, asked, shown) > base ? "asked" : "not asked") +
                           (a->exitReason == PaintViewExitArgs::ExitReason::PaintFinish ? ":finish" : ":back"));
        });
    after = UIBridge::onAfterPaintViewExit.Connect([this](const auto&) { events.push_back("after"); });
    shows =
        UIManager::Instance()->onWindowShowImmediate.Connect([this](LV_AWindow& w) { shown.push_back(w.className()); });
  }
};

TEST(PaintScreenExitTest, TheFinishPanelIsAskedForBeforeTheExitEvents) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  PaintScreenFixture f("PaintExit_finish");
  ASSERT_TRUE(f.Open());
  Order order(f.run, "Panel_PaintFinish");
  RaiseEvent(GameResponse::Paint::onPreFinishAllPaint, [](PreFinishAllPaintArgs&) {});
  EXPECT_FALSE(f.window->btn_back->sceneObject()->ActiveSelf()) << "no way back during the finish";
  EXPECT_TRUE(f.driver->Back());
  EXPECT_TRUE(order.events.empty()) << "the back key does nothing during the finish";
  RaiseEvent(GameResponse::Paint::onFinishAllPaint, [](FinishAllPaintArgs& a) { a.picNameID = "pic_fixture"; });
  EXPECT_EQ(order.events, (std::vector<std::string>{"before:asked:finish", "after"}));
  EXPECT_EQ(Asked(f.run, "Panel_like", order.shown), 0) << "no like prompt on the way to the finish";
}

// The notice is as wide as its text in the UI font, with its margin, never narrower than the bubble's minimum.
TEST(PaintScreenExitTest, TheNoticeFollowsItsTextsWidth) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  PaintScreenFixture f("PaintExit_notice");
  ASSERT_TRUE(f.Open());
  f.SetCounts(0, 0, 1);
  ASSERT_TRUE(f.TapTool("Panel_PaintView_Third/BottomPanel/BucketBtn/Button", *f.window->bucketTool.Get()));
  ASSERT_TRUE(f.window->isNoticeShown());
  const float text = f.window->lb_notice->preferred_width();
  EXPECT_EQ(f.window->lb_notice->text(), "Tap a cell to use bucket.");
  EXPECT_GT(text, 200.f) << "measured with the font";
  EXPECT_FLOAT_EQ(f.window->rect_notice->size().x,
                  std::max(Panel_PaintView_Third::kNoticeMinWidth, text + Panel_PaintView_Third::kNoticeMargin));
}

// Over a real picture: the like prompt is asked for before the exit events on a first visit when the remote switch
// is on and the painting is old enough; a second visit leaves without it.
TEST(PaintScreenExitTest, BackAsksForTheLikePromptOnlyOnAFirstVisit) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  testing_support::AppRun run("PaintExit_like");
  AppRootOptions o = run.Options();
  o.withPaintWorkers = true;
  std::filesystem::create_directories(run.base());
  // The like switch and its minimum painting time come with the host's server configuration.
  o.serverConfigFile = (run.base() / "server.json").string();
  ASSERT_TRUE(
      engine::files::WriteAllText(o.serverConfigFile, R"({"PopupLike_Switch": "1", "PopupLike_Latency": "1"})"));
  ASSERT_TRUE(run.Start(o));
  testing_support::UiTestDriver driver(run);
  ASSERT_TRUE(run.PumpUntil(OpenPictureOption::ReadyForClick, 8000));
  ASSERT_TRUE(run.PumpUntil([] { return ServerConfigHelper::ShouldPopupLike(); }, 6000)) << "the remote switch";
  for (int visit = 1; visit <= 2; ++visit) {
    SCOPED_TRACE(visit);
    OpenPictureOption::Click("animal_pig_3");
    ASSERT_TRUE(driver.WaitShown("Panel_PaintView_Third", UiTimeout::Frames(3000)));
    ASSERT_TRUE(run.PumpUntil(
        [] {
          const LV_DrawMgr* mgr = LV_DrawMgr::InstanceNotAutoCreate();
          return mgr && mgr->CurrentState() == LV_DrawMgr::State::Ready &&
                 !UIManager::Instance()->IsShown("Panel_Loading");
        },
        3000));
    ASSERT_TRUE(driver.WaitFrames(90));  // a second of painting
    const int before = run.CountLines("'Panel_like'");
    ASSERT_TRUE(ServerConfigHelper::CanPopupLikeNow_OnExitPaint());
    EXPECT_EQ(DataHelper::GetPictureEnterCount("animal_pig_3"), visit);
    Order order(run, "Panel_like");
    ASSERT_TRUE(driver.Tap("Panel_PaintView_Third/TopBar/BtnBack"));
    const bool asked =
        run.CountLines("'Panel_like'") > before || std::count(order.shown.begin(), order.shown.end(), "Panel_like") > 0;
    EXPECT_EQ(asked, visit == 1);
    ASSERT_EQ(order.events.size(), 2u);
    EXPECT_EQ(order.events[0], visit == 1 ? "before:asked:back" : "before:not asked:back");
    ASSERT_TRUE(driver.WaitShown("GameMainWindow"));
    if (asked) {  // the prompt stays over the gallery until the player answers it
      ASSERT_TRUE(driver.WaitShown("Panel_like"));
      ASSERT_TRUE(driver.WaitFrames(40));
      ASSERT_TRUE(driver.Tap("Panel_like/bg/quitBtn"));
      ASSERT_TRUE(driver.WaitHidden("Panel_like"));
    }
    ASSERT_TRUE(driver.WaitFrames(30));
  }
}

}  // namespace
}  // namespace paint_screen_test
