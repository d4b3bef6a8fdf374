// The paint screen's timed hint offer, its reminder wiggle and its reactions only while shown.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/transform.h"
#include "ads_analytics/LV_AdMgr.h"
#include "framework/hubs/UIEventAction.h"
#include "paint_screen_fixture.h"

namespace paint_screen_test {
namespace {

constexpr const char* kOfferBtn = "Panel_PaintView_Third/BottomPanel/GetHintTool/Btn";
constexpr int kEnterFrames = 90;  // 1.45 s at 60 frames a second, and a little more

// Stands in for the engine's award event. With keep false the countdown follows the entrance; with
// keep true it waits for the next successful paint.
void Offer(int count, bool keep) {
  RaiseEvent(GameResponse::Paint::onADAwardHintShow, [&](ADAwardHintShowArgs& a) {
    a.awardCount = count;
    a.shouldKeepStay = keep;
  });
}

// A button that is not bound counts as disabled, so the check can be made at any moment without a
// null access.
bool ButtonEnabled(GetHintTool_Third& t) { return t.btn.Get() && t.btn->interactable(); }

TEST(PaintScreenOfferTest, AnOfferRunsOutAfterItsCountdown) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  PaintScreenFixture f("PaintOffer_timeout");
  ASSERT_TRUE(f.Open());
  // The count is static and outlives a single test, so it is set here. The time-out raises it from
  // 2 to 3 and reports the new value.
  UIEventAction::PopVideoUnuseCount = 2;
  std::vector<int> ends;
  auto c = UIEventAction::onPopVideoTimerEnd.Connect(
      [&](const std::shared_ptr<PopVideoTimerEndArgs>& a) { ends.push_back(a->unUseCount); });
  Offer(3, false);
  // Two frames let the offer appear while its entrance of 1.45 s, or 87 frames, has hardly begun.
  f.Frames(2);
  EXPECT_TRUE(f.offer().isShown());
  EXPECT_FALSE(ButtonEnabled(f.offer())) << "disabled while it enters";
  EXPECT_FALSE(f.offer().isTimer());
  EXPECT_EQ(f.window->awardTipCount(), 3);
  f.Frames(kEnterFrames);
  EXPECT_TRUE(ButtonEnabled(f.offer()));
  EXPECT_TRUE(f.offer().isLooping()) << "the icon pulses once it is in";
  EXPECT_TRUE(f.offer().isTimer());
  // This is 245 frames, a little over four seconds, and the countdown must end within it.
  // Comparing the whole list also proves that the event came exactly once.
  f.Frames(4 * 60 + 5);
  ASSERT_EQ(ends, std::vector<int>{3}) << "the count after the increment";
  EXPECT_EQ(UIEventAction::PopVideoUnuseCount, 3);
  EXPECT_EQ(f.window->awardTipCount(), 0);
  // The tip count is cleared with the time-out, but the offer itself is given these frames to
  // leave the screen.
  f.Frames(40);
  EXPECT_FALSE(f.offer().isShown());
  EXPECT_FALSE(f.offer().isLooping());
}

TEST(PaintScreenOfferTest, AcceptingPaysTheVideoAndFliesTheWonIcon) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  PaintScreenFixture f("PaintOffer_accept");
  ASSERT_TRUE(f.Open());
  // Starts above zero so that the reset to 0 on acceptance can be seen.
  UIEventAction::PopVideoUnuseCount = 4;
  // The arguments are kept after the event, so the test can call onPlayVideo itself and decide how
  // the video ended.
  std::shared_ptr<PopVideoClickArgs> click;
  auto c = UIEventAction::onPopVideoClick.Connect([&](const std::shared_ptr<PopVideoClickArgs>& a) { click = a; });
  Offer(2, false);
  ASSERT_TRUE(f.driver->Tap(kOfferBtn));
  EXPECT_EQ(click, nullptr) << "a tap during the entrance does nothing";
  f.Frames(kEnterFrames);
  ASSERT_TRUE(f.driver->Tap(kOfferBtn));
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(click->count, 2);
  EXPECT_EQ(UIEventAction::PopVideoUnuseCount, 0);
  ASSERT_TRUE(click->onPlayVideo);
  engine::Image* copy = f.window->m_flowTipIconCopy.Get();
  // The lost video has to be tried first: a won one makes the copy active, and the check that
  // nothing flies would then fail. The same callback still works after a loss.
  click->onPlayVideo(false);
  EXPECT_FALSE(copy->sceneObject()->ActiveSelf()) << "a lost video flies nothing";
  click->onPlayVideo(true);
  EXPECT_TRUE(copy->sceneObject()->ActiveSelf());
  const engine::Vector3 to = f.window->m_TopTipIcon->transform()->position();
  // The flight must be over within 65 frames, just above one second, and the fade within the next
  // 65.
  f.Frames(65);
  EXPECT_NEAR(copy->transform()->position().x, to.x, 1.f);
  EXPECT_NEAR(copy->transform()->position().y, to.y, 1.f);
  f.Frames(65);
  EXPECT_FALSE(copy->sceneObject()->ActiveSelf()) << "hidden once faded";
  f.Frames(40);
  EXPECT_FALSE(f.offer().isShown());
}

TEST(PaintScreenOfferTest, AKeptOfferWaitsForTheNextPaintAndASecondOfferStartsAgain) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  PaintScreenFixture f("PaintOffer_keep");
  ASSERT_TRUE(f.Open());
  Offer(1, true);
  // These 390 frames are 6.5 seconds. An offer with a countdown is over after about 335 frames, as
  // in the time-out test, so one still shown here is really being kept.
  f.Frames(kEnterFrames + 5 * 60);
  EXPECT_TRUE(f.offer().isShown());
  EXPECT_FALSE(f.offer().isTimer()) << "kept: no countdown";
  f.PaintRoom(1);
  EXPECT_TRUE(f.offer().isTimer());
  // Puts about a second on the countdown, without which a timer near 0 would not prove that the
  // second offer restarted it.
  f.Frames(60);
  Offer(5, false);  // a second offer while one is shown: the count and the countdown start again
  EXPECT_EQ(f.window->awardTipCount(), 5);
  EXPECT_NEAR(f.offer().timer(), 0.f, 1e-4);
  // The second offer goes through the entrance again, and its countdown and pulse are checked only
  // after that.
  f.Frames(kEnterFrames);
  EXPECT_TRUE(f.offer().isTimer());
  EXPECT_TRUE(f.offer().isLooping());
}

// Subscriptions live from the show to the hide: events outside that span change nothing.
TEST(PaintScreenOfferTest, NothingReactsOutsideTheShownSpan) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  PaintScreenFixture f("PaintOffer_outside");
  ASSERT_TRUE(f.Open());
  // The swatch is looked up while the window is shown, then read again after the hide to see
  // whether its progress moved.
  BlockItem* first = f.strip().FindItem(1);
  ASSERT_NE(first, nullptr);
  f.window->Hide(false);
  // Together with PaintRoom below this paints two of the colour's three rooms, so a refresh would
  // give the swatch a progress well above the expected 0.
  f.picture->Paint(1);
  f.PaintRoom(1);
  Offer(2, false);
  EXPECT_FALSE(f.offer().isShown());
  EXPECT_NEAR(first->progress(), 0.f, 1e-6) << "the swatch was not refreshed while hidden";
  EXPECT_FALSE(f.window->isReminderWaiting());
}

// The reminder: 20 s after the last successful paint the hint button wiggles, while a hint can be used.
TEST(PaintScreenOfferTest, TheHintButtonWigglesTwentySecondsAfterTheLastPaint) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  PaintScreenFixture f("PaintOffer_reminder");
  ASSERT_TRUE(f.Open());
  // The wiggle needs a usable hint, and two award hints provide it without tokens or a video.
  f.SetCounts(2, 0, 0);
  f.PaintRoom(3);
  EXPECT_TRUE(f.window->isReminderWaiting());
  // The first paint is 30 seconds old at the negative check, so the wiggle would already be
  // running if the second paint had not restarted the wait. By then only 15 seconds have passed
  // since the second paint, and the last 6 bring that to 21, past the limit of 20.
  f.Frames(15 * 60);
  f.PaintRoom(3);  // restarts the wait
  f.Frames(15 * 60);
  EXPECT_FALSE(f.hintButton().isTipPlaying());
  f.Frames(6 * 60);
  EXPECT_FALSE(f.window->isReminderWaiting());
  EXPECT_TRUE(f.hintButton().isTipPlaying());
}

TEST(PaintScreenProgressTest, ThePercentageStaysBelowAHundredUntilTheEnd) {
  struct Case {
    float progress;
    const char* text;
  } const cases[] = {{0.f, "0%"},   {0.129f, "12%"}, {0.998f, "99%"}, {0.9999f, "99%"},
                     {1.f, "100%"}, {1.5f, "100%"},  {-0.2f, "0%"}};
  for (const Case& c : cases) EXPECT_EQ(Panel_PaintView_Third::PercentText(c.progress), c.text) << c.progress;
}

}  // namespace
}  // namespace paint_screen_test

namespace paint_screen_test {
namespace {

// The rewarded video going away takes the offer with it, without a time-out event.
TEST(PaintScreenOfferTest, AnOfferLeavesWithoutATimeOutWhenTheVideoGoesAway) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  PaintScreenFixture f("PaintOffer_video_lost");
  ScreenOptions o;
  o.adSettingsJson = R"({"rewarded": {"fill": 1, "latency": 0}})";
  ASSERT_TRUE(f.Open(o));
  f.SetCounts(0, 0, 0);
  ASSERT_TRUE(f.run.PumpUntil([] { return LV_AdMgr::CanWatchVideoAD("null"); }, 1200));
  // Runs the check once while a video can be watched, so the later call comes after a state in
  // which one was available.
  static_cast<void>(LV_AdMgr::CheckVideoStateNow());
  int ends = 0;
  auto c = UIEventAction::onPopVideoTimerEnd.Connect([&](const auto&) { ++ends; });
  RaiseEvent(GameResponse::Paint::onADAwardHintShow, [](ADAwardHintShowArgs& a) { a.awardCount = 1; });
  // The entrance takes 87 of these 100 frames. With the 40 frames run later, only about 53 fall
  // into the countdown, too few for a time-out, so the offer can leave only because the video is
  // gone.
  f.Frames(100);
  ASSERT_TRUE(f.offer().isShown());
  // The fault: the ad network has nothing to show any more.
  const auto gate = LV_AdMgr::allowShowVideoADFunc;
  LV_AdMgr::allowShowVideoADFunc = [] { return false; };
  static_cast<void>(LV_AdMgr::CheckVideoStateNow());
  f.Frames(40);
  // The gate is static and shared with later tests, so it is put back before the checks. A failed
  // wait inside Frames returns only from Frames and still reaches this line.
  LV_AdMgr::allowShowVideoADFunc = gate;
  EXPECT_FALSE(f.offer().isShown());
  EXPECT_EQ(ends, 0);
}

}  // namespace
}  // namespace paint_screen_test

namespace paint_screen_test {
namespace {

// A banner allowed only after the show takes its room then, and keeps it when it goes away again.
TEST(PaintScreenBannerTest, ALateBannerTakesItsRoomAndNeverGivesItBack) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  PaintScreenFixture f("PaintBanner_late");
  ASSERT_TRUE(f.Open());
  // Open has already shown the screen under the normal gate. It is hidden and shown again so that
  // a show takes place while banners are refused.
  f.window->Hide(false);
  const auto gate = LV_AdMgr::allowShowBannerADFunc;
  LV_AdMgr::allowShowBannerADFunc = [] { return false; };  // not yet allowed when the screen shows
  static_cast<void>(LV_AdMgr::CheckBannerADStateNow());
  ASSERT_TRUE(f.Show());
  engine::RectTransform* bottom = f.window->rect_bottomPanel.Get();
  // The height is read after the second show and before the banner is allowed, so it is the base
  // for both later comparisons.
  const float without = bottom->size().y;
  EXPECT_FALSE(f.window->isShownAdBanner());
  // Restoring the gate is what allows the banner here. The check is then run by hand so the change
  // reaches the window that is already shown.
  LV_AdMgr::allowShowBannerADFunc = gate;
  static_cast<void>(LV_AdMgr::CheckBannerADStateNow());
  f.Frames(2);
  EXPECT_TRUE(f.window->isShownAdBanner());
  EXPECT_FLOAT_EQ(bottom->size().y, without + Panel_PaintView_Third::kBannerRoom);
  LV_AdMgr::allowShowBannerADFunc = [] { return false; };
  static_cast<void>(LV_AdMgr::CheckBannerADStateNow());
  f.Frames(2);
  LV_AdMgr::allowShowBannerADFunc = gate;
  EXPECT_FLOAT_EQ(bottom->size().y, without + Panel_PaintView_Third::kBannerRoom) << "never shrinks while shown";
}

}  // namespace
}  // namespace paint_screen_test
