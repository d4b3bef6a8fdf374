// The detail and finish panels' action buttons on the started app: what each one asks for, the confirmations of
// delete and restart, the watermark offer, and the analytics of each button on each panel.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ads_analytics/LVAndroid.h"
#include "ads_analytics/LV_AdMgr.h"
#include "app_flow_fixture.h"
#include "framework/GamePrefs.h"
#include "framework/GamePrefsKey.h"
#include "platform/event_recorder.h"
#include "support/ui_test_driver.h"
#include "ui/MessageTips.h"

namespace {

using app_flow_test::AppFlowTest;
using app_flow_test::Bags;
using Strings = std::vector<std::string>;

constexpr const char* kPic = "flow_started_pic";
constexpr const char* kBox = "LVWindow_MessageBox";

class DetailButtonsTest : public AppFlowTest {
 protected:
  void SetUp() override {
    AppFlowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // The panel analytics reach the recorder through the phone's host (the desktop manager drops them).
    SDK::LV_SDKMgrr::InstallOnNewObject<SDK::LVAndroid>()->InitSDKManager();
    RecordPicture(kPic, false);
    Click(kPic, PicViewType::Gallery);  // the detail panel of a started picture, from the gallery
    Clear();
    platform::EventRecorder::Get().Clear();
  }

  void Press(DetailBtnType button, DetailViewType view, int* finished = nullptr, const std::string& pic = kPic) {
    RaiseEvent(UIBridge::onDetailViewBtnClick, [&](DetailViewBtnClickArgs& a) {
      a.btnType = button;
      a.viewType = view;
      a.picName = pic;
      if (finished) a.onFinish = [finished] { ++*finished; };
    });
  }

  // The panel analytics sent: "<event> <action> [<status> <scenes>]".
  static Strings PanelAnalytics() {
    Strings out;
    for (const auto& e : platform::EventRecorder::Get().Events()) {
      if (e.service != platform::EventRecorder::kHostAnalytics) continue;
      if (e.name != "picture_detail_page" && e.name != "finish_coloring_page") continue;
      std::string line = e.name + " " + e.params.value("e_action", std::string("?"));
      if (e.params.contains("e_status"))
        line += " " + e.params.value("e_status", std::string()) + " " + e.params.value("e_scenes", std::string());
      out.push_back(line);
    }
    return out;
  }
};

TEST_F(DetailButtonsTest, EachButtonAsksForItsActionAndSendsItsPanelAnalytics) {
  struct Case {
    DetailBtnType button;
    DetailViewType view;
    Strings requests;
    Strings shown;
    Strings analytics;
  };
  const char* loading = UILogicController::kLoadingWindow;
  // The test pictures are not in the catalogue: the game manager's load fails at once, so the load-failed popup and
  // the main window follow the loading window.
  const Strings enterFails = {loading, "Panel_loadFaild", "GameMainWindow"};
  const std::vector<Case> cases = {
      {DetailBtnType::Continue,
       DetailViewType::Detail,
       {"enter flow_started_pic"},
       enterFails,
       {"picture_detail_page Continue unfinished list"}},
      {DetailBtnType::Continue, DetailViewType::Finish, {"enter flow_started_pic"}, enterFails, {}},
      {DetailBtnType::ContinuWithAd, DetailViewType::Detail, {"enter flow_started_pic video"}, enterFails, {}},
      {DetailBtnType::Delete, DetailViewType::Detail, {}, {kBox}, {"picture_detail_page delete unfinished list"}},
      {DetailBtnType::Restart, DetailViewType::Detail, {}, {kBox}, {"picture_detail_page restart unfinished list"}},
      {DetailBtnType::Restart, DetailViewType::Finish, {}, {kBox}, {}},
      {DetailBtnType::ShareVideo,
       DetailViewType::Finish,
       {},
       {UILogicController::kRecordLoadingWindow},
       {"finish_coloring_page share_video"}},
      {DetailBtnType::SharePhoto,
       DetailViewType::Detail,
       {},
       {},
       {"picture_detail_page share_picture unfinished list"}},
      {DetailBtnType::Save, DetailViewType::Finish, {}, {}, {"finish_coloring_page download"}},
      {DetailBtnType::Share, DetailViewType::Detail, {}, {}, {}},
      {DetailBtnType::Close, DetailViewType::Finish, {}, {}, {"finish_coloring_page close"}},
      {DetailBtnType::Like, DetailViewType::Detail, {}, {}, {"picture_detail_page like unfinished list"}},
      {DetailBtnType::Replay, DetailViewType::Story, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("button " + std::to_string(static_cast<int>(c.button)) + ", panel " +
                 std::to_string(static_cast<int>(c.view)));
    Clear();
    platform::EventRecorder::Get().Clear();
    Press(c.button, c.view);
    EXPECT_EQ(requests, c.requests);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(PanelAnalytics(), c.analytics);
  }
}

TEST_F(DetailButtonsTest, DeleteAndRestartActOnlyOnOkAndRestartStartsThePictureOnce) {
  testing_support::UiTestDriver driver(*run_);
  struct Case {
    DetailBtnType button;
    const char* tap;
    Strings requests;
    Strings shown;  // after the box
    int finished;
  };
  const std::vector<Case> cases = {
      {DetailBtnType::Delete, "btn2_ok", {"delete flow_started_pic", "deleted flow_started_pic"}, {}, 1},
      {DetailBtnType::Delete, "btn2_no", {}, {}, 0},
      // The repaint request is the only start: no enter request before it.
      {DetailBtnType::Restart,
       "btn2_ok",
       {"repaint flow_started_pic", "deleted flow_started_pic"},
       // not in the catalogue: the load fails at once (the popup, then the main window)
       {UILogicController::kLoadingWindow, "Panel_loadFaild", "GameMainWindow"},
       1},
      {DetailBtnType::Restart, "btn2_no", {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button == DetailBtnType::Delete ? "delete " : "restart ") + c.tap);
    Clear();
    ASSERT_TRUE(driver.WaitHidden(kBox));
    ASSERT_TRUE(driver.WaitFrames(60));  // the last box's exit animation is over: a new one may show
    int finished = 0;
    Press(c.button, DetailViewType::Detail, &finished);
    ASSERT_TRUE(driver.WaitShown(kBox));
    ASSERT_TRUE(driver.WaitFrames(30));  // the pop-in is over: the box takes taps
    EXPECT_TRUE(requests.empty()) << "nothing happens before the player answers";
    shown.clear();
    ASSERT_TRUE(driver.Tap(std::string(kBox) + "/" + c.tap));
    EXPECT_EQ(requests, c.requests);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(finished, c.finished);
  }
}

TEST_F(DetailButtonsTest, TheWatermarkButtonOffersTheVideoOrRemovesAtOnceOrSaysNoAdIsReady) {
  // The offer: its watch button asks for the removal.
  GamePrefs::SetBool(GamePrefsKey::IsHideWatchAdRemoveMark, false);
  Press(DetailBtnType::WaterMark, DetailViewType::Finish);
  ASSERT_EQ(shown, Strings{UILogicController::kRemoveMarkTipWindow});
  EXPECT_TRUE(requests.empty());
  const LV_WindowParam::Action watch =
      app_flow_test::OfferWatchHandler(*windows_, UILogicController::kRemoveMarkTipWindow);
  ASSERT_TRUE(watch);
  watch();
  EXPECT_EQ(requests, Strings{"remove mark flow_started_pic"});

  // The offer hidden by the player: at once when a video can be watched.
  GamePrefs::SetBool(GamePrefsKey::IsHideWatchAdRemoveMark, true);
  Clear();
  AdPlayerWallet::Get().setAdToken(1);
  Press(DetailBtnType::WaterMark, DetailViewType::Finish);
  EXPECT_EQ(requests, Strings{"remove mark flow_started_pic"});
  EXPECT_TRUE(shown.empty());

  // ...and the no-ad toast when none can.
  Clear();
  AdPlayerWallet::Get().setAdToken(0);
  const LV_AdMgr::Predicate saved = LV_AdMgr::allowShowVideoADFunc;
  LV_AdMgr::allowShowVideoADFunc = [] { return false; };
  Press(DetailBtnType::WaterMark, DetailViewType::Finish);
  LV_AdMgr::allowShowVideoADFunc = saved;
  EXPECT_TRUE(requests.empty());
  EXPECT_EQ(shown, Strings{"LVWindow_Tips"});
}

TEST_F(DetailButtonsTest, TheDetailAnalyticsTellMyPaintingsFromTheListsAndFinishedFromUnfinished) {
  RecordPicture("flow_done_pic", true);
  Click("flow_done_pic", PicViewType::MyPaint);
  platform::EventRecorder::Get().Clear();
  Press(DetailBtnType::Close, DetailViewType::Detail, nullptr, "flow_done_pic");
  EXPECT_EQ(PanelAnalytics(), Strings{"picture_detail_page close finished my_painting"});
}

}  // namespace
