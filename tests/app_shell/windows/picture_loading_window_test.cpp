#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app_shell/windows/Panel_Loading.h"
#include "app_shell/windows/Panel_loadFaild.h"
#include "framework/GameStatus.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/UIAction.h"
#include "framework/hubs/UIBridge.h"
#include "loading_windows_support.h"

namespace {

using loading_test::IsShownPart;
using loading_test::PicParam;
using Phase = PaintInitProcessArgs::ProcessPhase;
using ExitReason = LoadingViewExitArgs::ExitReason;

void ReportLoadStart() {
  GameResponse::Load::onImageDataLoadProgress.Raise(ImageDataLoadProgressArgs{true, true, 0.f});
}
void ReportLoadProgress(float p) {
  GameResponse::Load::onImageDataLoadProgress.Raise(ImageDataLoadProgressArgs{true, false, p});
}
void ReportPaintPhase(Phase phase) {
  RaiseEvent(GameResponse::Paint::onPaintInitProcess, [&](PaintInitProcessArgs& a) { a.phase = phase; });
}
void ReportPaintReady(const std::string& pic) {
  RaiseEvent(GameResponse::Paint::onPaintInitFinish, [&](PaintInitFinishArgs& a) { a.picNameID = pic; });
}

// The start-up manager's side of the exit request: a scripted reply, or the reply kept for later.
class PictureLoadingTest : public loading_test::StartedApp {
 protected:
  void SetUp() override {
    StartedApp::SetUp();
    GameStatus::state = GameState::Idle;
    requestToken = UIBridge::onRequestExitLoadingView.Add([this](std::shared_ptr<RequestExitLoadingViewArgs> a) {
      requests.push_back(a->picName);
      keptReply = a->onResultReply;
      if (replyAtOnce) a->onResultReply(*replyAtOnce);
    });
    exitToken = UIBridge::onLoadingViewExit.Add(
        [this](std::shared_ptr<LoadingViewExitArgs> a) { exits.push_back(a->exitReason); });
    paintToken = UIBridge::onLoadPaintPictureFinished.Add(
        [this](std::shared_ptr<LoadPaintPictureFinishedArgs> a) { paintRequests.push_back(a->picName); });
  }
  void TearDown() override {
    UIBridge::onRequestExitLoadingView.Remove(requestToken);
    UIBridge::onLoadingViewExit.Remove(exitToken);
    UIBridge::onLoadPaintPictureFinished.Remove(paintToken);
    GameStatus::state = GameState::InitData;
  }

  Panel_Loading* Open(const std::string& pic) {
    auto* w = Show<Panel_Loading>("Panel_Loading", PicParam(pic));
    EXPECT_NE(w, nullptr);
    EXPECT_TRUE(driver->WaitShown("Panel_Loading"));
    return w;
  }

  std::optional<bool> replyAtOnce = true;
  std::function<void(bool)> keptReply;
  std::vector<std::string> requests, paintRequests;
  std::vector<ExitReason> exits;
  uint64_t requestToken = 0, exitToken = 0, paintToken = 0;
};

// Before its first report the load shows no percentage and no back button; from it, the back button comes 5 s later
// (300 frames) and the tip 3 s after that (480 frames), each within a frame.
TEST_F(PictureLoadingTest, BackButtonAndTipTimesCountFromTheFirstReport) {
  Panel_Loading* w = Open("pic_slow");
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(driver->WaitFrames(600));
  EXPECT_FALSE(IsShownPart(w->lb_percent.Get()));
  EXPECT_FALSE(IsShownPart(w->btn_back.Get())) << "no report: no timers";
  EXPECT_EQ(w->currentProgress(), 0.f);
  ReportLoadStart();
  EXPECT_TRUE(IsShownPart(w->lb_percent.Get()));
  struct Check {
    int frames;  // since the first report
    bool back, tip;
  };
  const Check checks[] = {{298, false, false}, {302, true, false}, {478, true, false}, {482, true, true}};
  int at = 0;
  for (const Check& c : checks) {
    SCOPED_TRACE(testing::Message() << "frame " << c.frames);
    ASSERT_TRUE(driver->WaitFrames(c.frames - at));
    at = c.frames;
    EXPECT_EQ(IsShownPart(w->btn_back.Get()), c.back);
    EXPECT_EQ(w->isNetworkSlow(), c.back);
    EXPECT_EQ(IsShownPart(w->lb_networkTip.Get()), c.tip);
  }
}

// The download fills the bar to 90 at most; the paint-init result (and the picture's animation) takes it to 100, and
// only there is the paint screen asked for, once, and the window hidden.
TEST_F(PictureLoadingTest, TheBarStopsAtNinetyUntilThePictureIsReadyThenThePaintScreenIsAskedFor) {
  Panel_Loading* w = Open("pic_fast");
  ASSERT_NE(w, nullptr);
  ReportLoadStart();
  ReportPaintPhase(Phase::LoadImageData);
  ReportLoadProgress(1.f);
  EXPECT_FLOAT_EQ(w->targetProgress(), 90.f);
  ASSERT_TRUE(driver->WaitFrames(100));
  EXPECT_FLOAT_EQ(w->currentProgress(), 90.f);
  EXPECT_TRUE(paintRequests.empty());
  ReportPaintPhase(Phase::ProcessTexture);
  ReportPaintReady("pic_fast");
  EXPECT_FLOAT_EQ(w->targetProgress(), 100.f);
  ASSERT_TRUE(driver->WaitHidden("Panel_Loading", UiTimeout::Frames(20)));
  EXPECT_EQ(paintRequests, std::vector<std::string>{"pic_fast"});
  EXPECT_TRUE(exits.empty());
  ASSERT_TRUE(driver->WaitFrames(10));
  EXPECT_EQ(paintRequests.size(), 1u);
}

// The back key before the button shows does nothing; after it, an accepted request leaves with ClickBack.
TEST_F(PictureLoadingTest, BackOnlyOnceTheNetworkIsSlowAndAnAcceptedRequestLeaves) {
  Panel_Loading* w = Open("pic_back");
  ASSERT_NE(w, nullptr);
  ReportLoadStart();
  ASSERT_TRUE(driver->WaitFrames(60));
  ASSERT_TRUE(driver->Back());
  EXPECT_TRUE(requests.empty()) << "no back before the network counts as slow";
  ASSERT_TRUE(driver->WaitFrames(260));
  ASSERT_TRUE(w->isNetworkSlow());
  replyAtOnce = false;  // the start-up manager refuses (a local load)
  ASSERT_TRUE(driver->Back());
  EXPECT_EQ(requests, std::vector<std::string>{"pic_back"});
  EXPECT_TRUE(mgr->IsShown("Panel_Loading"));
  replyAtOnce = true;  // a download: aborted, leave
  ASSERT_TRUE(driver->Tap("Panel_Loading/Root/TopBar/btn_back"));
  ASSERT_TRUE(driver->WaitHidden("Panel_Loading"));
  EXPECT_EQ(exits, std::vector<ExitReason>{ExitReason::ClickBack});
  EXPECT_EQ(mgr->FindWindow("Panel_loadFaild") && mgr->IsShown("Panel_loadFaild"), false);
}

// Once the picture is being prepared, back is refused by the window itself: no request, no exit, in either sign of
// it (the processing report, or the status the start-up manager keeps).
TEST_F(PictureLoadingTest, BackIsRefusedOnceProcessingHasStarted) {
  struct Case {
    const char* name;
    bool processingReport;
    GameState state;
  };
  const Case cases[] = {{"processing report", true, GameState::LoadingImageDataFromNet},
                        {"processing state", false, GameState::ProcessingImageData},
                        {"painting state", false, GameState::Painting}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    requests.clear();
    GameStatus::state = GameState::LoadingImageDataFromNet;
    Panel_Loading* w = Open("pic_processing");
    ASSERT_NE(w, nullptr);
    ReportLoadStart();
    ASSERT_TRUE(driver->WaitFrames(310));
    if (c.processingReport) ReportPaintPhase(Phase::ProcessTexture);
    GameStatus::state = c.state;
    if (c.processingReport) {
      EXPECT_FALSE(IsShownPart(w->btn_back.Get()));
      EXPECT_FALSE(IsShownPart(w->lb_networkTip.Get()));
    }
    ASSERT_TRUE(driver->Back());
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(mgr->IsShown("Panel_Loading"));
    ReportPaintReady("pic_processing");
    ASSERT_TRUE(driver->WaitHidden("Panel_Loading", UiTimeout::Frames(120)));
  }
  EXPECT_TRUE(exits.empty());
}

// A failed load opens the popup, raises LoadingFailed once and hides. Try again is the retry request alone (the flow
// controller re-enters the picture); neither button raises a game-entry request.
TEST_F(PictureLoadingTest, AFailedLoadOpensThePopupWhoseButtonsAskForARetryOrClose) {
  std::vector<std::string> entries;
  std::vector<ClickRetryBtnName> retries;
  auto enterToken =
      UIAction::onClickEnterGame.Add([&](std::shared_ptr<ClickEnterGameArgs> a) { entries.push_back(a->nameId); });
  auto retryToken = UIAction::onClickRetryBtn.Add(
      [&](std::shared_ptr<ClickRetryBtnArgs> a) { retries.push_back(a->clickRetryBtnName); });
  struct Case {
    const char* button;
    ClickRetryBtnName reported;
  };
  const Case cases[] = {{"tryAgainBtn", ClickRetryBtnName::tryAgain}, {"cancelBtn", ClickRetryBtnName::cancel}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    exits.clear();
    retries.clear();
    ASSERT_NE(Open("pic_failed"), nullptr);
    ReportLoadStart();
    ReportPaintPhase(Phase::LoadImageDataFailed);
    ASSERT_TRUE(driver->WaitHidden("Panel_Loading"));
    ASSERT_TRUE(driver->WaitShown("Panel_loadFaild"));
    EXPECT_EQ(exits, std::vector<ExitReason>{ExitReason::LoadingFailed});
    ReportPaintPhase(Phase::LoadImageDataFailed);  // a late report: the show has ended
    EXPECT_EQ(exits.size(), 1u);
    ASSERT_TRUE(driver->WaitFrames(40));  // the popup's animation
    ASSERT_TRUE(driver->Tap(std::string("Panel_loadFaild/bg/") + c.button));
    ASSERT_TRUE(driver->WaitHidden("Panel_loadFaild"));
    ASSERT_TRUE(driver->WaitFrames(40));  // the exit animation ends (a show is refused while it runs)
    EXPECT_EQ(retries, std::vector<ClickRetryBtnName>{c.reported});
  }
  EXPECT_TRUE(entries.empty());
  UIAction::onClickEnterGame.Remove(enterToken);
  UIAction::onClickRetryBtn.Remove(retryToken);
}

// A reply that arrives after its show ended (the window serves the next picture) is dropped.
TEST_F(PictureLoadingTest, AReplyOfAnEarlierShowIsIgnored) {
  replyAtOnce.reset();
  ASSERT_NE(Open("pic_first"), nullptr);
  ReportLoadStart();
  ASSERT_TRUE(driver->WaitFrames(305));
  ASSERT_TRUE(driver->Back());
  ASSERT_TRUE(keptReply);
  const std::function<void(bool)> firstReply = keptReply;
  ReportPaintReady("pic_first");
  ASSERT_TRUE(driver->WaitHidden("Panel_Loading", UiTimeout::Frames(120)));
  ASSERT_TRUE(driver->WaitFrames(2));
  ASSERT_NE(Open("pic_second"), nullptr);
  firstReply(true);
  ASSERT_TRUE(driver->WaitFrames(2));
  EXPECT_TRUE(exits.empty());
  EXPECT_TRUE(mgr->IsShown("Panel_Loading"));
}

// Without a parameter bag or a picture id the window logs and stays empty: nothing subscribed, the bar still.
TEST_F(PictureLoadingTest, AMissingPictureIdLogsAndLeavesTheWindowUnsubscribed) {
  struct Case {
    LV_WindowParamPtr param;
    const char* line;
  };
  const Case cases[] = {
      {nullptr, "Panel_Loading => OnBeforeShow, showData is null"},
      {PicParam(""), "Panel_Loading => OnBeforeShow, m_picName is nullOrEmpty"},
      {std::make_shared<LV_WindowParam>(), "Panel_Loading => OnBeforeShow, m_picName is nullOrEmpty"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    run.ClearLines();
    auto* w = Show<Panel_Loading>("Panel_Loading", c.param);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(driver->WaitShown("Panel_Loading"));
    EXPECT_EQ(run.CountLines(c.line), 1);
    ReportLoadStart();
    ReportLoadProgress(1.f);
    ASSERT_TRUE(driver->WaitFrames(30));
    EXPECT_EQ(w->currentProgress(), 0.f);
    mgr->HideWindow("Panel_Loading", false);
    ASSERT_TRUE(driver->WaitHidden("Panel_Loading"));
  }
}

}  // namespace
