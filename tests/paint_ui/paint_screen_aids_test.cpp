// The hint and bucket buttons of the paint screen, tapped through the event system on the fixture picture.
#include <gtest/gtest.h>

#include "ads_analytics/LV_AdMgr.h"
#include "framework/GamePrefs.h"
#include "framework/hubs/UIAction.h"
#include "framework/hubs/UIEventAction.h"
#include "paint/session/LV_DrawMgr.h"
#include "paint_screen_fixture.h"
#include "ui/shared/NoticeHelper.h"

namespace paint_screen_test {
namespace {

// The UI driver is given these paths from the window's class name down. TapTool takes a path
// together with the matching tool object, the path for where to tap and the tool for when its
// guard has lifted, so the two have to belong to the same button.
constexpr const char* kHintBtn = "Panel_PaintView_Third/BottomPanel/HintBtn/Button";
constexpr const char* kBucketBtn = "Panel_PaintView_Third/BottomPanel/BucketBtn/Button";

// Completes and Fails both load at once and differ only in how the video ends. NotReady has a fill
// of 0, so a test must not wait for a video to load in that case.
enum class Video { Completes, Fails, NotReady };

// The text has to be chosen before Open, which writes it to a file and names that file in the
// start options.
const char* AdSettingsFor(Video v) {
  switch (v) {
    case Video::Completes: return R"({"rewarded": {"fill": 1, "latency": 0, "duration": 0.3}})";
    case Video::Fails: return R"({"rewarded": {"fill": 1, "latency": 0, "duration": 0.3, "outcome": "close_early"}})";
    case Video::NotReady: return R"({"rewarded": {"fill": 0}})";
  }
  return "";
}

// What a hint tap does by the player's hints, ad tokens and video, and whether the engine finds a room to show.
TEST(PaintScreenHintTest, AHintIsPaidByHintsThenTokensThenAVideo) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  // The second and third rows differ only in roomFound. With 3 tokens and no hint both raise the
  // hint request once, but the row with a room ends at 2 tokens and the row without one is back at
  // 3.
  struct Case {
    const char* name;
    int hints, tokens;
    Video video;
    bool roomFound;
    bool hintRaised;
    int tokensAfter;
    bool toast;
  } const cases[] = {
      {"award hint", 2, 0, Video::NotReady, true, true, 0, false},
      {"token pays", 0, 3, Video::NotReady, true, true, 2, false},
      {"token given back when no room", 0, 3, Video::NotReady, false, true, 3, false},
      {"video completes", 0, 0, Video::Completes, true, true, 0, false},
      {"video fails", 0, 0, Video::Fails, true, false, 0, false},
      {"video not ready", 0, 0, Video::NotReady, true, false, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new app is started for each row because the ad settings go in with the start options. The
    // expression &c - cases is the row's index, 0 to 5, and keeps the run names apart.
    PaintScreenFixture f("PaintHint_" + std::to_string(&c - cases));
    ASSERT_TRUE(f.Open({.adSettingsJson = AdSettingsFor(c.video)}));
    f.SetCounts(c.hints, c.tokens, 0);
    // Tapping before the video has loaded would take the not-ready path, so the rows that need a
    // video wait for it first.
    if (c.video != Video::NotReady) {
      ASSERT_TRUE(f.run.PumpUntil([] { return LV_AdMgr::CanWatchVideoAD("null"); }, 1200)) << "no video loaded";
    }
    // The engine's part: a room of the colour is shown (its hint event) when there is one.
    int raised = 0, groupAsked = 0;
    // The answer is raised inside this handler, so it arrives before the request's own raise
    // returns. In the row without a room nothing is raised here, and that silence is what gives
    // the token back.
    auto engine = UIAction::onClickHelpGame.Connect([&](const std::shared_ptr<ClickHelpGameArgs>& a) {
      ++raised;
      groupAsked = a->groupId;
      if (c.roomFound) RaiseEvent(GameResponse::Paint::onPaintHint, [](PaintHintArgs&) {});
    });
    ASSERT_NE(f.strip().curSelItem(), nullptr);
    // LastShown reports the latest notice, however old. A toast therefore counts only when the
    // text has changed since this point and is the not-ready line.
    const std::string toastBefore = NoticeHelper::LastShown();
    ASSERT_TRUE(f.TapTool(kHintBtn, f.hintButton()));
    // The result is not asserted because the failing video leaves raised at 0 for the whole wait.
    // That wait also gives a wrongly raised hint time to appear before the check below.
    if (c.video != Video::NotReady) f.run.PumpUntil([&] { return raised > 0; }, 900);
    EXPECT_EQ(raised > 0, c.hintRaised);
    if (c.hintRaised) {
      EXPECT_EQ(groupAsked, 1) << "the hint is for the selected colour";
    }
    EXPECT_EQ(f.agent().AdToken(), c.tokensAfter);
    EXPECT_EQ(f.agent().HintCount(), c.hints) << "the screen itself never takes an award hint";
    EXPECT_EQ(NoticeHelper::LastShown() != toastBefore && NoticeHelper::LastShown() == "The Ad is not ready.", c.toast);
  }
}

TEST(PaintScreenHintTest, AFinishedPictureLeavesTheHintButtonInert) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  PaintScreenFixture f("PaintHint_nothing_selected");
  ASSERT_TRUE(f.Open());
  // Three hints are on hand, so a missing request can only come from the cleared selection and not
  // from an empty purse.
  f.SetCounts(3, 0, 0);
  f.strip().UnSelectCurItem();
  int raised = 0;
  auto engine = UIAction::onClickHelpGame.Connect([&](const auto&) { ++raised; });
  ASSERT_TRUE(f.TapTool(kHintBtn, f.hintButton()));
  EXPECT_EQ(raised, 0) << "no selected colour, no hint";
}

// Counts tool-close events by reason, with every reason other than Use landing in unuse. The
// handler captures this, so an object must stay where it was built. The counters are declared
// before the connection and so outlive it.
struct ToolClose {
  int use = 0, unuse = 0;
  engine::ScopedConnection c =
      UIEventAction::onPaintRoomToolClose.Connect([this](const std::shared_ptr<PaintRoomToolCloseArgs>& a) {
        (a->closeReason == PaintRoomToolCloseArgs::PaintToolCloseReason::Use ? use : unuse)++;
      });
};

// The bucket button by armed state, buckets and ad tokens: the event, the armed state and the notice.
TEST(PaintScreenBucketTest, TheBucketArmsOnlyWhenThePlayerCanPay) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  // The second and fourth rows sit on either side of the price: with no bucket, 149 tokens are
  // refused with an unuse event and 150 arm the tool.
  struct Case {
    const char* name;
    bool armedBefore;
    int buckets, tokens;
    int use, unuse;
    bool armedAfter, notice;
  } const cases[] = {
      {"armed: disarm", true, 1, 0, 0, 1, false, false},
      {"no bucket, 149 tokens: refused", false, 0, 149, 0, 1, false, false},
      {"a bucket", false, 2, 0, 1, 0, true, true},
      {"150 tokens", false, 0, 150, 1, 0, true, true},
  };
  PaintScreenFixture f("PaintBucket_table");
  ASSERT_TRUE(f.Open());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.SetCounts(0, c.tokens, c.buckets);
    // One app serves the whole table, so the armed state carries over from row to row. The third
    // row leaves the bucket armed while the fourth must begin disarmed, and a set-up tap toggles
    // it. The lent bucket lets that tap arm in any row, and the row's own count is put back before
    // the measured tap.
    if (c.armedBefore != f.window->isCanUseBucket()) {
      const int buckets = f.agent().BucketCount();
      f.agent().BucketCount(1);  // able to arm for the set-up
      ASSERT_TRUE(f.TapTool(kBucketBtn, *f.window->bucketTool.Get()));
      f.agent().BucketCount(buckets);
    }
    ASSERT_EQ(f.window->isCanUseBucket(), c.armedBefore);
    // Connected only after the set-up tap, whose own close event would otherwise be counted.
    ToolClose seen;
    ASSERT_TRUE(f.TapTool(kBucketBtn, *f.window->bucketTool.Get()));
    EXPECT_EQ(seen.use, c.use);
    EXPECT_EQ(seen.unuse, c.unuse);
    EXPECT_EQ(f.window->isCanUseBucket(), c.armedAfter);
    EXPECT_EQ(f.window->isNoticeShown(), c.notice);
    EXPECT_EQ(f.agent().AdToken(), c.tokens) << "arming charges nothing";
    EXPECT_EQ(f.agent().BucketCount(), c.buckets);
  }
}

// The charge comes with the next successful paint: one bucket, or 150 tokens without one; later fills are free.
TEST(PaintScreenBucketTest, TheNextSuccessfulPaintPaysOnce) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  // A bucket is spent before tokens, so 1 bucket and 500 tokens become 0 and 500. Without a bucket
  // the price comes off the tokens: 200 - 150 = 50.
  struct Case {
    const char* name;
    int buckets, tokens;
    int bucketsAfter, tokensAfter;
  } const cases[] = {{"with a bucket", 1, 500, 0, 500}, {"with tokens", 0, 200, 0, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PaintScreenFixture f(std::string("PaintBucket_charge_") + (c.buckets ? "bucket" : "tokens"));
    ASSERT_TRUE(f.Open());
    f.SetCounts(0, c.tokens, c.buckets);
    // The use count is kept in the preferences, so the test checks for a rise of one over this
    // reading and not for a fixed value.
    const int usedBefore = GamePrefs::GetInt(Panel_PaintView_Third::kUseBucketCountKey, 0);
    ASSERT_TRUE(f.TapTool(kBucketBtn, *f.window->bucketTool.Get()));
    ASSERT_TRUE(f.window->isCanUseBucket());
    // For a result other than Success the fixture moves no room and only raises the event, so the
    // window has to decide by the result.
    f.PaintRoom(2, PaintResultType::WrongColor);
    EXPECT_TRUE(f.window->isCanUseBucket()) << "a tap that paints nothing keeps the bucket armed";
    EXPECT_EQ(f.agent().AdToken(), c.tokens);
    // Colour 1 has three rooms in the default picture. The two successful paints leave one over,
    // so no colour-finished event mixes into the charge.
    f.PaintRoom(1);
    EXPECT_FALSE(f.window->isCanUseBucket());
    EXPECT_FALSE(f.window->isNoticeShown());
    EXPECT_EQ(f.agent().BucketCount(), c.bucketsAfter);
    EXPECT_EQ(f.agent().AdToken(), c.tokensAfter);
    EXPECT_EQ(GamePrefs::GetInt(Panel_PaintView_Third::kUseBucketCountKey, 0), usedBefore + 1);
    f.PaintRoom(1);  // the rest of the same fill
    EXPECT_EQ(f.agent().BucketCount(), c.bucketsAfter);
    EXPECT_EQ(f.agent().AdToken(), c.tokensAfter);
    EXPECT_EQ(GamePrefs::GetInt(Panel_PaintView_Third::kUseBucketCountKey, 0), usedBefore + 1);
  }
}

// A token change while armed disarms only when the player can no longer pay, and the disarm takes the notice away.
TEST(PaintScreenBucketTest, ATokenChangeDisarmsOnlyWhenThePlayerCanNoLongerPay) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  // The price is 150 tokens when there is no bucket: 160 still covers it and 100 does not. In the
  // first row the buckets pay, so the fall to 9 tokens does not matter.
  struct Case {
    const char* name;
    int buckets, tokens, tokensChangedTo;
    bool armedAfter;
  } const cases[] = {{"2 buckets, 10 tokens to 9", 2, 10, 9, true},
                     {"no bucket, 300 tokens to 160", 0, 300, 160, true},
                     {"no bucket, 160 tokens to 100", 0, 160, 100, false}};
  PaintScreenFixture f("PaintBucket_token_change");
  ASSERT_TRUE(f.Open());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.SetCounts(0, c.tokens, c.buckets);
    // The bucket may still be armed from the row before, and a tap on an armed bucket would disarm
    // it.
    if (!f.window->isCanUseBucket()) {
      ASSERT_TRUE(f.TapTool(kBucketBtn, *f.window->bucketTool.Get()));
    }
    ASSERT_TRUE(f.window->isCanUseBucket());
    // No frame is run between this setter and the checks, so the disarm has to happen within the
    // call.
    f.agent().AdToken(c.tokensChangedTo);
    EXPECT_EQ(f.window->isCanUseBucket(), c.armedAfter);
    EXPECT_EQ(f.window->isNoticeShown(), c.armedAfter);
    // The lookup does not create a manager, and the paint engine is not running here, so the mode
    // is checked only when one exists.
    if (LV_DrawMgr* draw = LV_DrawMgr::InstanceNotAutoCreate(); draw && !c.armedAfter) {
      EXPECT_EQ(draw->currentPaintMode(), LV_DrawMgr::PaintMode::Normal);
    }
  }
}

}  // namespace
}  // namespace paint_screen_test
