// The game HUD's bucket offer: declined while the hint offer shows or when its video is missing, the bucket tip on
// first use, the video and its 60 s guard, the time-out, and a use counted only on a fill that took.
#include <gtest/gtest.h>

#include "ads_analytics/LV_AdMgr.h"
#include "framework/GamePrefs.h"
#include "framework/hubs/UIEventAction.h"
#include "paint_ui/widgets/ShowNotice.h"
#include "paint_ui/windows/Panel_BucketTip.h"
#include "panel_game_fixture.h"

namespace panel_game_test {
namespace {

using Reason = PaintRoomToolCloseArgs::PaintToolCloseReason;
// About 0.67 s at 60 frames a second, allowed for an offer to come in or go away before the next
// tap or check.
constexpr int kSlideFrames = 40;

// How the rewarded video behaves in a case. AdSettingsFor turns each value into the settings the
// app is started with.
enum class Video { Completes, Fails, NotReady, Slow };

const char* AdSettingsFor(Video v) {
  switch (v) {
    case Video::Completes: return R"({"rewarded": {"fill": 1, "latency": 0, "duration": 0.3}})";
    case Video::Fails: return R"({"rewarded": {"fill": 1, "latency": 0, "duration": 0.3, "outcome": "close_early"}})";
    case Video::NotReady: return R"({"rewarded": {"fill": 0}})";
    // At 70 seconds the video outlasts the 60 second guard, so its answer comes when the offer has
    // already given up on it.
    case Video::Slow: return R"({"rewarded": {"fill": 1, "latency": 0, "duration": 70}})";
  }
  return "";
}

// Raises the bucket offer the way the paint engine does. The default duration outlasts the waits
// around a tap, so only the case that passes a shorter one runs out of time.
void Trigger(bool shouldShowAD, float duration = 10.f) {
  RaiseEvent(GameResponse::Paint::onTriggerPaintBucket, [&](TriggerPaintBucketArgs& a) {
    a.shouldShowAD = shouldShowAD;
    a.duration = duration;
  });
}

// Each row starts a fresh app, raises one offer, acts on it as then says and compares every close
// reason heard, in order. An offer that closed twice would therefore fail, and an empty list means
// that it is still open.
TEST(PanelGameBucketTest, AnOfferEndsInItsCloseReasonAndArming) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  enum class Then { Nothing, Tap, TapAndOk, TapAndClose, Wait };
  struct Case {
    const char* name;
    Video video;
    bool needsVideo;
    // Zero uses before the offer brings up the bucket tip on the tap. The other rows use 1 to go
    // past it.
    int usedBefore;
    bool hintOfferUp;
    Then then;
    int frames;  // after the tap
    std::vector<Reason> closes;
    bool armed;
    bool shown;  // the offer still up at the end
    const char* notice;
  } const cases[] = {
      {"hint offer up", Video::NotReady, false, 1, true, Then::Nothing, 0, {Reason::UnUse}, false, false, nullptr},
      {"video needed, none", Video::NotReady, true, 1, false, Then::Nothing, 0, {Reason::UnUse}, false, false, nullptr},
      {"no video needed",
       Video::NotReady,
       false,
       1,
       false,
       Then::Tap,
       kSlideFrames,
       {Reason::Use},
       true,
       false,
       "Tap a cell to use bucket."},
      {"first use: the tip's OK",
       Video::NotReady,
       false,
       0,
       false,
       Then::TapAndOk,
       kSlideFrames,
       {Reason::Use},
       true,
       false,
       "Tap a cell to use bucket."},
      {"first use: the tip closed", Video::NotReady, false, 0, false, Then::TapAndClose, 2, {}, false, true, nullptr},
      {"video completes",
       Video::Completes,
       true,
       1,
       false,
       Then::Tap,
       120,
       {Reason::Use},
       true,
       false,
       "Tap a cell to use bucket."},
      {"video fails",
       Video::Fails,
       true,
       1,
       false,
       Then::Tap,
       120,
       {Reason::UnUse},
       false,
       false,
       "The Ad is not ready."},
      {"answer after the guard",
       Video::Slow,
       true,
       1,
       false,
       Then::Tap,
       75 * 60,
       {Reason::UnUse},
       false,
       false,
       nullptr},
      {"time-out", Video::NotReady, false, 1, false, Then::Wait, 70, {Reason::UnUse}, false, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The row's index goes into the run name, so no two cases share one.
    GameFixture f("PanelGameBucket_" + std::to_string(&c - cases));
    ASSERT_TRUE(f.Start(AdSettingsFor(c.video)));
    // Without this wait a case with a video could reach its tap before one had loaded and end like
    // the case with none.
    if (c.video != Video::NotReady) {
      ASSERT_TRUE(f.run.PumpUntil([] { return LV_AdMgr::CanWatchVideoAD("null"); }, 1200)) << "no video loaded";
    }
    // Written before Show, so the HUD opens with this count already stored.
    GamePrefs::SetInt(PanelGame::kUseBucketCountKey, c.usedBefore);
    DataManager::InstanceNotAutoCreate()->playerDataProxy()->AdToken(0);  // a token would pay for the video
    ASSERT_TRUE(f.Show());
    std::vector<Reason> closes;
    auto conn = UIEventAction::onPaintRoomToolClose.Connect(
        [&](const std::shared_ptr<PaintRoomToolCloseArgs>& a) { closes.push_back(a->closeReason); });
    // The hint offer gets time to come up first, as the bucket is declined only while that offer
    // is showing.
    if (c.hintOfferUp) {
      RaiseEvent(GameResponse::Paint::onADAwardHintShow, [](ADAwardHintShowArgs& a) { a.awardCount = 1; });
      f.Frames(kSlideFrames);
    }
    Trigger(c.needsVideo, c.then == Then::Wait ? 0.5f : 10.f);
    f.Frames(kSlideFrames);
    if (c.then != Then::Nothing && c.then != Then::Wait) {
      ASSERT_TRUE(f.bucket().isCanClick());
      ASSERT_TRUE(f.driver->Tap(f.PathOf(f.bucket().btn.Get()), 2));
    }
    if (c.then == Then::TapAndOk || c.then == Then::TapAndClose) {
      EXPECT_TRUE(f.bucket().isPause()) << "the count-down waits for the tip";
      EXPECT_TRUE(f.driver->WaitShown("Panel_BucketTip"));
      auto* tip = dynamic_cast<Panel_BucketTip*>(UIManager::Instance()->FindWindow("Panel_BucketTip"));
      ASSERT_NE(tip, nullptr);
      EXPECT_FALSE(tip->isPlaying());
      // 62 frames are 1.03 s, just past the one second delay.
      f.Frames(62);
      EXPECT_TRUE(tip->isPlaying()) << "the tip's animation starts a second later";
      // The tip's handlers are called directly, so these rows test what follows from the choice
      // and not the tapping of the tip's buttons.
      if (c.then == Then::TapAndOk) tip->okBtnHandler();
      else tip->closeBtnHandler();
    }
    // For the slow video this is 75 seconds, past both the guard at 60 and the video's end at 70.
    // The late answer must not add a second close reason or arm the bucket.
    f.Frames(c.frames);
    EXPECT_EQ(closes, c.closes);
    EXPECT_EQ(f.window->isCanUseBucket(), c.armed);
    EXPECT_EQ(f.bucket().sceneObject()->ActiveSelf(), c.shown);
    if (c.then == Then::TapAndClose) {
      EXPECT_FALSE(f.bucket().isPause()) << "closing the tip resumes the count-down";
    }
    if (c.notice) {
      EXPECT_TRUE(f.window->isNoticeShown());
      EXPECT_EQ(f.window->_noticeImg->sceneObject()->GetComponent<ShowNotice>()->noticeText->text(), c.notice);
    }
  }
}

TEST(PanelGameBucketTest, OnlyAFillThatTookUsesTheArmedBucket) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  GameFixture f("PanelGameBucket_count");
  ASSERT_TRUE(f.Start());
  GamePrefs::SetInt(PanelGame::kUseBucketCountKey, 2);
  ASSERT_TRUE(f.Show());
  // No video is asked for and two uses are stored, so neither a video nor the tip comes between
  // the tap and the armed bucket.
  Trigger(false);
  f.Frames(kSlideFrames);
  ASSERT_TRUE(f.driver->Tap(f.PathOf(f.bucket().btn.Get()), 2));
  ASSERT_TRUE(f.window->isCanUseBucket());
  // The steps run on one window and build on each other. Refused fills leave the bucket armed and
  // the count at 2, the first success spends it, and the second is an ordinary fill that leaves
  // the count at 3.
  struct Step {
    PaintResultType result;
    bool armedAfter;
    int countAfter;
  } const steps[] = {
      {PaintResultType::WrongColor, true, 2},
      {PaintResultType::AlreadyPaint, true, 2},
      {PaintResultType::Success, false, 3},
      {PaintResultType::Success, false, 3},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(static_cast<int>(&s - steps));
    f.PaintRoom(f.window->colorBlock(), s.result);
    EXPECT_EQ(f.window->isCanUseBucket(), s.armedAfter);
    EXPECT_EQ(f.window->useBucketCount(), s.countAfter);
    // The stored count is checked beside the window's own, so a use must be saved as soon as it is
    // counted.
    EXPECT_EQ(GamePrefs::GetInt(PanelGame::kUseBucketCountKey, 0), s.countAfter);
  }
}

}  // namespace
}  // namespace panel_game_test
