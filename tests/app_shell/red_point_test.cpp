/*
 * Drives the fake-like manager with a test clock and checks when its timer fires, how many likes
 * it adds to the player's shared comments, and what it reports. The fixture counts the like
 * events, while the tests compare the manager's running total with the likes stored on each
 * picture. Time moves in two ways: Run advances the real clock and steps a frame, and
 * LeftMinutesAgo back-dates the recorded leave time. The last test covers the notification texts,
 * which depend on whether a comment was shared.
 */
#include "app_shell/RedPointMgr.h"

#include <gtest/gtest.h>

#include <string>

#include "content/catalogue/DynamicDataHelper.h"
#include "engine/core/engine.h"
#include "framework/hubs/LorviResponse.h"
#include "framework/time/LocalTime.h"
#include "loaded_save_fixture.h"

namespace {

class RedPointTest : public LoadedSaveTest {
 protected:
  void SetUp() override {
    LoadedSaveTest::SetUp();
    connection_ = LorviResponse::OnGetTalkTextLikeMessage.Connect([this] { ++events_; });
  }

  // The record found is dereferenced directly, so pic has to be added with AddSharePicTalkTex
  // first.
  static int LikesOf(const std::string& pic) { return DynamicDataHelper::GetSharePicTalkTex(pic)->totalLike; }
  // The leave time is saved as text holding wall-clock seconds: 20 minutes ago is now - 1200.
  void LeftMinutesAgo(int64_t minutes) {
    const int64_t now = LocalTime::WallSeconds(LocalTime::Now());
    Player().LastLeaveTime(std::to_string(now - minutes * 60));
  }
  // Real seconds on the test clock, then one frame for the timer to see them.
  void Run(double seconds) {
    world_.AdvanceReal(seconds);
    world_.StepFrame();
  }

  int events_ = 0;
  engine::ScopedConnection connection_;
};

// The like timer fires after 1800 to 7200 real seconds, then again as long after the firing.
TEST_F(RedPointTest, TheTimerFiresWithinItsBoundsAndAgainAfterEachFiring) {
  DynamicDataHelper::AddSharePicTalkTex("pic", "so nice");
  RedPointMgr* mgr = RedPointMgr::Instance();
  ASSERT_NE(mgr, nullptr);
  ASSERT_TRUE(mgr->TimerRunning());
  Run(1799);
  EXPECT_EQ(events_, 0) << "the timer fired before 30 minutes";
  EXPECT_EQ(mgr->totalFakeLike, 0);
  // Brings the total to exactly 7200 seconds, the upper bound, so one firing is due whatever delay
  // was chosen.
  Run(7200 - 1799);
  EXPECT_EQ(events_, 1) << "the timer had not fired after 120 minutes";
  EXPECT_GE(mgr->totalFakeLike, 1);
  EXPECT_LE(mgr->totalFakeLike, 2);
  EXPECT_EQ(LikesOf("pic"), mgr->totalFakeLike);
  EXPECT_TRUE(mgr->TimerRunning()) << "no next timer after the firing";

  mgr->ReadFakeLikeMessage();
  EXPECT_EQ(mgr->GetTotalFakeLike(), 0);
  // Reading resets the manager's total but not the likes on the picture, so the second firing is
  // measured as a difference.
  const int before = LikesOf("pic");
  Run(7200);
  EXPECT_EQ(events_, 2);
  EXPECT_EQ(mgr->totalFakeLike, LikesOf("pic") - before) << "after reading, the count starts again from 0";
}

TEST_F(RedPointTest, WithoutSharedCommentsTheTimerKeepsFiringAndRaisesNothing) {
  RedPointMgr* mgr = RedPointMgr::Instance();
  // Each turn lasts as long as the longest delay, so the timer comes due with no comment to like.
  for (int i = 0; i < 3; ++i) Run(7200);
  EXPECT_EQ(events_, 0);
  EXPECT_EQ(mgr->totalFakeLike, 0);
  EXPECT_TRUE(mgr->TimerRunning());
}

// The return from the background starts a fresh timer: the old one's time is gone.
TEST_F(RedPointTest, AReturnRestartsTheTimerAndTheLeaveTimeIsRecordedOnLeaving) {
  DynamicDataHelper::AddSharePicTalkTex("pic", "so nice");
  RedPointMgr* mgr = RedPointMgr::Instance();
  Run(1700);
  engine::Engine::SendPause(true);
  EXPECT_EQ(Player().LastLeaveTime(),
            std::optional<std::string>(std::to_string(LocalTime::WallSeconds(LocalTime::Now()))));
  engine::Engine::SendPause(false);
  // 1700 + 1799 = 3499 seconds after the first timer began, which that timer could already have
  // reached. A timer started on the return cannot fire before 1800.
  Run(1799);
  EXPECT_EQ(events_, 0) << "the timer of before the pause was still running";
  Run(7200 - 1799);
  EXPECT_EQ(events_, 1);
  EXPECT_GT(mgr->totalFakeLike, 0);
}

TEST_F(RedPointTest, TheTimeAwayAddsOneToTwoLikesPerPeriodToEveryComment) {
  struct Case {
    const char* name;
    std::optional<int64_t> awayMinutes;  // none: no leave time recorded
    int minPeriods, maxPeriods;
  };
  // A period lasts 30 to 120 minutes, which gives the bounds: 600 minutes hold 600 / 120 = 5 to
  // 600 / 30 = 20 periods, 2880 hold 24 to 96, and 29 hold none.
  for (const Case& c : {Case{"first run", std::nullopt, 0, 0}, Case{"20 minutes", 20, 0, 0},
                        Case{"29 minutes", 29, 0, 0}, Case{"10 hours", 600, 5, 20}, Case{"two days", 2880, 24, 96}}) {
    SCOPED_TRACE(c.name);
    DynamicDataHelper::AddSharePicTalkTex("pic", "so nice");
    DynamicDataHelper::AddSharePicTalkTex("r10", "lovely");
    // The cases share one save, so the likes of the case before are taken off first.
    DynamicDataHelper::UpdateTotalLikeToPicTalkTex("pic", 0);
    DynamicDataHelper::UpdateTotalLikeToPicTalkTex("r10", 0);
    if (c.awayMinutes) LeftMinutesAgo(*c.awayMinutes);
    else Player().LastLeaveTime(std::nullopt);
    RedPointMgr* mgr = RedPointMgr::Instance();
    // The manager's total and the event count are cleared right before the call, so that the
    // checks measure what CheckLeavLike adds.
    mgr->ReadFakeLikeMessage();
    events_ = 0;
    mgr->CheckLeavLike();
    for (const char* pic : {"pic", "r10"}) {
      EXPECT_GE(LikesOf(pic), c.minPeriods);
      // At two likes per period, 10 hours may bring a comment up to 2 * 20 = 40.
      EXPECT_LE(LikesOf(pic), 2 * c.maxPeriods);
    }
    EXPECT_EQ(mgr->totalFakeLike, LikesOf("pic") + LikesOf("r10"));
    EXPECT_EQ(events_, c.maxPeriods > 0 ? 1 : 0) << "one event for the whole time away";
  }
}

TEST_F(RedPointTest, AnUnreadableLeaveTimeAddsNothing) {
  DynamicDataHelper::AddSharePicTalkTex("pic", "so nice");
  Player().LastLeaveTime(std::string("yesterday"));
  world_.ExpectLog(engine::LogType::Warning, "is not a number");
  RedPointMgr::Instance()->CheckLeavLike();
  EXPECT_EQ(LikesOf("pic"), 0);
  EXPECT_EQ(events_, 0);
}

TEST_F(RedPointTest, TheNotificationTextsFollowWhetherThePlayerSharedComments) {
  const std::string withoutTitle = RedPointMgr::GetPushTitle();
  EXPECT_NE(withoutTitle.find(RedPointMgr::likePushTitle2), std::string::npos);
  // What stands before the fixed text is the emoji pair. Comparing its two halves works for an
  // emoji of any byte length, for example 8 bytes split into 4 and 4, but needs an even size.
  const std::string emoji = withoutTitle.substr(0, withoutTitle.find(RedPointMgr::likePushTitle2));
  ASSERT_EQ(emoji.size() % 2, 0u);
  EXPECT_EQ(emoji.substr(0, emoji.size() / 2), emoji.substr(emoji.size() / 2)) << "the same emoji twice";
  // The text has to be longer than the list entry it ends with, so a bare entry with nothing in
  // front of it does not pass.
  auto inList = [](const std::string& text, const std::vector<std::string>& list) {
    for (const std::string& key : list)
      if (text.size() > key.size() && text.ends_with(key)) return true;
    return false;
  };
  EXPECT_TRUE(inList(RedPointMgr::GetPushContent(), RedPointMgr::likePushContents2));

  DynamicDataHelper::AddSharePicTalkTex("pic", "so nice");
  EXPECT_NE(RedPointMgr::GetPushTitle().find(RedPointMgr::likePushTitle1), std::string::npos);
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(inList(RedPointMgr::GetPushContent(), RedPointMgr::likePushContents1));
}

}  // namespace
