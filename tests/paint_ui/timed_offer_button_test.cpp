// The game HUD's two timed offers: the ring's stage colours, the count-down length, the slide in from the layout's
// side, the bucket offer's pause and the time-end handler on every frame past the end.
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "panel_game_fixture.h"

namespace panel_game_test {
namespace {

// Reads the ring as 8-bit channels, the form StageColours() uses, so a check needs no tolerance
// and a ring caught in the middle of a colour change fails it.
engine::Color32 RingColour(TimedOfferButton& b) { return b.ProgressBar->color().To32(); }

TEST(TimedOfferButtonTest, TheRingTurnsThroughItsThreeStageColours) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  GameFixture f("TimedOffer_stages");
  ASSERT_TRUE(f.Start());
  ASSERT_TRUE(f.Show());
  PopVideoController& offer = f.offer();
  offer.Show(false, nullptr);
  offer.OpenEffect();
  const auto& colours = TimedOfferButton::StageColours();
  EXPECT_EQ(RingColour(offer), colours[0]) << "a fresh count-down starts in the first colour";
  struct Sample {
    int frame;  // since the start, at 60 frames a second
    engine::Color32 colour;
  } const samples[] = {
      {190, colours[0]},  // 3.17 s: the second stage starts at 3.33 s
      {265, colours[1]},  // 4.42 s: its 1 s change is over
      {395, colours[1]},  // 6.58 s: the third starts at 6.67 s
      {465, colours[2]},  // 7.75 s
  };
  // Sample frames are counted from the start, so each step runs just the difference: 190, then 75,
  // 130 and 70 frames. With 10 s cut into thirds, the changes run over frames 200 to 260 and 400
  // to 460, and every sample keeps at least five frames clear of them.
  int at = 0;
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.frame);
    f.Frames(s.frame - at);
    at = s.frame;
    EXPECT_EQ(RingColour(offer), s.colour);
  }
  // Reads 3 while the ring wears colours[2], so it can't serve as an index into the stage colours
  // at this point.
  EXPECT_EQ(offer.stageIndex(), 3);
  EXPECT_NEAR(offer.time(), 465.f / 60.f, 0.05f);
}

TEST(TimedOfferButtonTest, ANewLengthWaitsForTheRunningCountDown) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  GameFixture f("TimedOffer_length");
  ASSERT_TRUE(f.Start());
  ASSERT_TRUE(f.Show());
  PopVideoController& offer = f.offer();
  offer.Show(false, nullptr);
  offer.OpenEffect();
  offer.InitTimePara(5.f);
  EXPECT_FLOAT_EQ(offer.timeCount(), 10.f) << "the running 10 s count-down is kept";
  // The count-down has to be closed before InitTimePara takes a new length. The stage starts are
  // then recomputed as thirds of it: 6 s gives 0, 2 and 4.
  offer.CloseEffect();
  offer.InitTimePara(6.f);
  EXPECT_FLOAT_EQ(offer.timeCount(), 6.f);
  ASSERT_EQ(offer.stageTimes().size(), 3u);
  EXPECT_FLOAT_EQ(offer.stageTimes()[0], 0.f);
  EXPECT_FLOAT_EQ(offer.stageTimes()[1], 2.f);
  EXPECT_FLOAT_EQ(offer.stageTimes()[2], 4.f);
}

TEST(TimedOfferButtonTest, ShowingAShownOfferNeitherRestartsItNorCallsBack) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  GameFixture f("TimedOffer_showTwice");
  ASSERT_TRUE(f.Start());
  ASSERT_TRUE(f.Show());
  PaintRoomTool& bucket = f.bucket();
  int first = 0, second = 0;
  bucket.Show(true, [&] { ++first; });
  EXPECT_FALSE(bucket.isCanClick()) << "no taps while it slides in";
  f.Frames(40);
  EXPECT_EQ(first, 1);
  EXPECT_TRUE(bucket.isCanClick());
  bucket.OpenTimer();
  f.Frames(60);
  const float time = bucket.time();
  bucket.Show(true, [&] { ++second; });
  // The same 40 frames were enough for the first callback, so a second one that was merely late
  // would show up here.
  f.Frames(40);
  EXPECT_EQ(second, 0);
  EXPECT_GT(bucket.time(), time) << "the count-down ran on, not reset";
}

TEST(TimedOfferButtonTest, TheOfferSlidesFromAndToTheSideOfTheLayout) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  struct Case {
    const char* hintPosition;
    int side;
  } const cases[] = {{"0", -1}, {"1", 1}, {"2", -1}, {"3", 1}};
  GameFixture f("TimedOffer_side");
  ASSERT_TRUE(f.Start());
  ASSERT_TRUE(f.Show());
  PopVideoController& offer = f.offer();
  auto* rect = offer.sceneObject()->GetComponent<engine::RectTransform>();
  // The layout size is multiplied by the scale because the slide distance is the width as drawn,
  // not as laid out.
  const float width = rect->size().x * offer.transform()->localScale().x;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hintPosition);
    Remote({{"hintpostion", c.hintPosition}});
    EXPECT_EQ(TimedOfferButton::EntrySide(), c.side);
    offer.Show(true, nullptr);
    // No frame has run since Show, so the call itself must put the offer at its start position;
    // otherwise it could appear in place before sliding.
    EXPECT_FLOAT_EQ(rect->anchored_position().x, static_cast<float>(c.side) * width) << "starts off its side";
    f.Frames(40);
    EXPECT_NEAR(rect->anchored_position().x, 0.f, 0.01f);
    offer.Hide(true, nullptr);
    EXPECT_TRUE(offer.sceneObject()->ActiveSelf()) << "still sliding out";
    f.Frames(40);
    EXPECT_FALSE(offer.sceneObject()->ActiveSelf());
    EXPECT_NEAR(rect->anchored_position().x, static_cast<float>(c.side) * width, 0.01f);
  }
}

TEST(TimedOfferButtonTest, APausedBucketOfferKeepsItsTimeAndRing) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  GameFixture f("TimedOffer_pause");
  ASSERT_TRUE(f.Start());
  ASSERT_TRUE(f.Show());
  PaintRoomTool& bucket = f.bucket();
  bucket.Show(false, nullptr);
  bucket.OpenTimer();
  f.Frames(60);
  bucket.PauseTimer();
  const float time = bucket.time();
  const float fill = bucket.ProgressBar->fill_amount();
  f.Frames(400);
  EXPECT_FLOAT_EQ(bucket.time(), time);
  EXPECT_FLOAT_EQ(bucket.ProgressBar->fill_amount(), fill);
  EXPECT_EQ(RingColour(bucket), TimedOfferButton::StageColours()[0]) << "6.7 s later, still the first stage";
  bucket.ResumeTimer();
  f.Frames(30);
  // 30 frames are 0.5 s. The tolerance is little more than one frame, so the 400 paused frames
  // must not be added on resuming.
  EXPECT_NEAR(bucket.time(), time + 0.5f, 0.02f);
  EXPECT_LT(bucket.ProgressBar->fill_amount(), fill) << "the ring empties as the time runs";
}

TEST(TimedOfferButtonTest, TheTimeEndHandlerRunsEveryFrameUntilTheCountDownStops) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  GameFixture f("TimedOffer_end");
  ASSERT_TRUE(f.Start());
  ASSERT_TRUE(f.Show());
  PaintRoomTool& bucket = f.bucket();
  int ends = 0;
  bucket.TimeEndHandler = [&] { ++ends; };
  // Set before OpenTimer, since a running count-down keeps its length. 0.5 s is 30 frames: 29
  // frames must raise nothing, and frames 30 to 40 give 11 calls, with one either way allowed for
  // rounding.
  bucket.InitTimePara(0.5f);
  bucket.Show(false, nullptr);
  bucket.OpenTimer();
  f.Frames(29);
  EXPECT_EQ(ends, 0);
  f.Frames(11);
  EXPECT_GE(ends, 10);
  EXPECT_LE(ends, 12);
  // The calls go on until this closing, so a handler that must act once has to stop the timer or
  // guard itself.
  bucket.CloseTimer();
  const int stopped = ends;
  f.Frames(10);
  EXPECT_EQ(ends, stopped);
}

}  // namespace
}  // namespace panel_game_test

namespace panel_game_test {
namespace {

TEST(TimedOfferButtonTest, TheOffersFollowTheirWindowsHide) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  GameFixture f("TimedOffer_windowHide");
  ASSERT_TRUE(f.Start());
  ASSERT_TRUE(f.Show());
  EXPECT_FALSE(f.offer().sceneObject()->ActiveSelf()) << "hidden from the window's init";
  EXPECT_FALSE(f.bucket().sceneObject()->ActiveSelf());
  f.offer().Show(false, nullptr);
  f.offer().OpenEffect();
  f.bucket().Show(false, nullptr);
  f.bucket().OpenTimer();
  // The hide goes to the window alone; both offers, shown with running count-downs, have to follow
  // without a call of their own.
  f.window->Hide(false);
  f.Frames(2);
  // The two offers are of different classes and a braced list needs one element type, hence the
  // casts to the shared base.
  for (TimedOfferButton* b :
       {static_cast<TimedOfferButton*>(&f.offer()), static_cast<TimedOfferButton*>(&f.bucket())}) {
    EXPECT_FALSE(b->sceneObject()->ActiveSelf());
    EXPECT_FALSE(b->isTimer());
    EXPECT_FALSE(b->isCanClick());
  }
}

}  // namespace
}  // namespace panel_game_test
