// The colour strip and the tool buttons of the paint screen.
#include <gtest/gtest.h>

#include <cmath>

#include "app_shell/JudgementClass.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/transform.h"
#include "framework/hubs/UIAction.h"
#include "paint_screen_fixture.h"

namespace paint_screen_test {
namespace {

// The search starts at the given index and runs to the end, and only then looks at the colours
// before it. The cases place the finish limit above 0.998 and no higher than 0.999. With nothing
// unfinished, or no colours at all, the answer is -1.
TEST(BlockStripTest, TheNextUnfinishedColourIsSearchedForwardThenBackward) {
  struct Case {
    const char* name;
    std::vector<float> progress;
    int from, found;
  } const cases[] = {
      {"the same index first", {0, 0.5f, 0}, 1, 1},
      {"forward", {0, 1, 1, 0.2f}, 1, 3},
      {"backward from the end", {0.3f, 0, 0.1f, 0.5f, 0.2f, 1, 1, 1}, 5, 4},
      {"backward past finished", {0.3f, 1, 1, 1, 1, 1, 1, 1}, 5, 0},
      {"0.998 is still unfinished", {1, 0.998f}, 0, 1},
      {"none", {1, 0.999f, 1}, 1, -1},
      {"empty", {}, 0, -1},
  };
  // In the third case indexes 5, 6 and 7 are all finished, so the search turns back and stops at
  // 4, which stands at 0.2, though 0 to 3 are unfinished too.
  for (const Case& c : cases) EXPECT_EQ(BlockPanel::FindUnFinishIndex(c.progress, c.from), c.found) << c.name;
}

// The targets fit W / 2 - X, held between W - C and 0. The first case gives 500 - 1500 = -1000.
// The second gives 300 and is held at 0, and the third gives -2400 and is held at 1000 - 3000 =
// -2000. In the last case C is less than W, so there is nothing to scroll and the target is 0.
TEST(BlockStripTest, CentringIsClampedToTheContent) {
  struct Case {
    const char* name;
    float W, C, P, X, target;
  } const cases[] = {
      {"middle of a long strip", 1000, 3000, 0, 1500, -1000},
      {"near the start stays at 0", 1000, 3000, 0, 200, 0},
      {"near the end stops at the end", 1000, 3000, -500, 2900, -2000},
      {"a short strip always at 0", 1000, 800, -50, 700, 0},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(BlockPanel::CentreTarget(c.W, c.C, c.P, c.X), c.target) << c.name;
}

TEST(BlockStripTest, TheRingHoldsBelowCompleteAndTheNumberReadsOnItsColour) {
  EXPECT_FLOAT_EQ(BlockItem::RingAmountOf(0.5f), 0.5f);
  // Progress from 0.97 up to just under complete is shown as 0.97, so a nearly finished colour
  // keeps a visible gap in its ring. Only a full 1 closes it.
  EXPECT_FLOAT_EQ(BlockItem::RingAmountOf(0.975f), 0.97f);
  EXPECT_FLOAT_EQ(BlockItem::RingAmountOf(0.9979f), 0.97f);
  EXPECT_FLOAT_EQ(BlockItem::RingAmountOf(1.f), 1.f);
  const engine::Color black{0, 0, 0, 1}, white{1, 1, 1, 1};
  // A light swatch gets a black number and a dark one a white number. Mid grey counts as dark.
  EXPECT_EQ(BlockItem::NumberColourOf({1, 1, 0.8f, 1}), black);
  EXPECT_EQ(BlockItem::NumberColourOf({0.1f, 0.1f, 0.4f, 1}), white);
  EXPECT_EQ(BlockItem::NumberColourOf({0.5f, 0.5f, 0.5f, 1}), white) << "exactly 0.5 is not light";
}

// Entry i is the room count of group i + 1, so {1, 2} gives colour 1 one room and colour 2 two.
ScreenOptions Rooms(std::vector<int> rooms) {
  ScreenOptions o;
  o.rooms = std::move(rooms);
  return o;
}

// Gives the path the driver taps, so 3 ends in Content/Block3. It relies on each swatch object
// being named after its group id.
std::string Swatch(int groupId) {
  return std::string(PaintScreenFixture::kRoot) + "BottomPanel/BlockPanel/Content/Block" + std::to_string(groupId);
}

// The layout tests treat this as the swatch's centre, which is why half widths appear in their
// sums.
float XOf(BlockItem* item) { return item->sceneObject()->GetComponent<engine::RectTransform>()->anchored_position().x; }

// Shown swatches sit side by side with a gap before, between and after; a hidden one takes no room and the
// enlarged selection pushes its neighbours apart.
TEST(BlockStripTest, LayoutLeavesNoRoomForHiddenSwatchesAndGrowsWithTheSelection) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  PaintScreenFixture f("Strip_layout");
  ASSERT_TRUE(f.Open(Rooms({2, 1, 2, 2})));
  // The switch is set and colour 2's only room painted before the window is hidden and shown
  // again, so the strip opens on a picture that already has a finished colour to hide.
  JudgementClass::SetIsHideFinishedColorBlockSwitch(true);
  f.picture->Paint(2);
  f.window->Hide(false);
  ASSERT_TRUE(f.Show());
  f.Frames(40);  // the first colour's grow is over
  BlockPanel& s = f.strip();
  // A hidden swatch stays in the list and can still be found by id. Only its place in the layout
  // is given up.
  ASSERT_EQ(s.items().size(), 4u);
  BlockItem* one = s.FindItem(1);
  BlockItem* two = s.FindItem(2);
  BlockItem* three = s.FindItem(3);
  BlockItem* four = s.FindItem(4);
  EXPECT_FALSE(two->isShow()) << "finished, hidden";
  EXPECT_EQ(s.curSelItem(), one);
  // With a gap of 10, a selected width of 120 and 100 for the others, colour 1 sits at 10 + 60 =
  // 70, colour 3 at 10 + 120 + 10 + 50 = 190 and colour 4 at 300.
  const float gap = s.spaceX();
  EXPECT_NEAR(XOf(one), gap + one->size().x / 2, 0.5f);
  EXPECT_NEAR(XOf(three), gap + one->size().x + gap + three->size().x / 2, 0.5f);
  EXPECT_GT(one->size().x, three->size().x * 1.15f) << "the selection is enlarged";
  EXPECT_NEAR(XOf(four) - XOf(three), three->size().x + gap, 0.5f);
  // The switch is static and outlives this fixture, so it is put back here. RefreshItemActive then
  // applies it to the strip already on screen.
  JudgementClass::SetIsHideFinishedColorBlockSwitch(false);
  s.RefreshItemActive();
  EXPECT_TRUE(two->isShow());
  // Colour 2 lies between them again. With the same widths the distance is 60 + 10 + 100 + 10 + 50
  // = 230, well over the 110 asked for.
  EXPECT_GT(XOf(three) - XOf(one), two->size().x + gap);
}

// Taps select through the event system; a tap while the strip scrolls is refused, a repeated tap says so.
TEST(BlockStripTest, TapsSelectRepeatAndAreRefusedWhileTheStripScrolls) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  PaintScreenFixture f("Strip_taps");
  ASSERT_TRUE(f.Open(Rooms({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1})));
  std::vector<ClickColorBlockArgs> seen;
  auto c =
      UIAction::onClickColorBlock.Connect([&](const std::shared_ptr<ClickColorBlockArgs>& a) { seen.push_back(*a); });
  f.Frames(40);
  // Events from opening the screen are dropped, so the counts below begin with the first tap.
  seen.clear();
  f.strip().AdjustItemToMiddle(f.strip().FindItem(2), true);
  ASSERT_FALSE(f.strip().isCanClickItem()) << "scrolling";
  // The driver reports that the tap went through, so it is the strip that turns it down, and no
  // event is raised.
  ASSERT_TRUE(f.driver->Tap(Swatch(3), 1));
  EXPECT_TRUE(seen.empty()) << "refused while the strip scrolls";
  f.Frames(30);
  ASSERT_TRUE(f.driver->Tap(Swatch(3)));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_FALSE(seen[0].isRepeat);
  EXPECT_EQ(seen[0].groupId, 3);
  EXPECT_EQ(seen[0].triggerType, ClickColorBlockArgs::TriggerType::Manual);
  f.Frames(40);
  ASSERT_TRUE(f.driver->Tap(Swatch(3)));
  // Tapping the selected colour again still raises the event, and only the isRepeat flag tells the
  // two apart.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen[1].isRepeat);
}

// A finished colour plays its finish, closes with hide-finished on, the strip closes up and the next colour is
// chosen; the last colour leaves nothing selected.
TEST(BlockStripTest, AFinishedColourClosesAndTheNextIsChosen) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  // Both settings get a fixture of their own, as the first pass leaves its picture fully painted.
  for (bool hide : {false, true}) {
    SCOPED_TRACE(hide ? "hide finished" : "keep finished");
    PaintScreenFixture f(std::string("Strip_finish_") + (hide ? "hide" : "keep"));
    ASSERT_TRUE(f.Open(Rooms({1, 2})));
    JudgementClass::SetIsHideFinishedColorBlockSwitch(hide);
    // Auto switch is turned on because the test expects the next colour to be chosen without a
    // tap, marked AutoSelected.
    JudgementClass::SetAutoSwitchStatus(true);
    std::vector<ClickColorBlockArgs> seen;
    auto c =
        UIAction::onClickColorBlock.Connect([&](const std::shared_ptr<ClickColorBlockArgs>& a) { seen.push_back(*a); });
    f.Frames(40);
    f.PaintRoom(1);
    BlockItem* one = f.strip().FindItem(1);
    EXPECT_TRUE(one->isFinish());
    f.Frames(60);
    // The colour counts as finished straight after its last room, but the swatch closes only after
    // its finish has played, hence the 60 frames before this check.
    EXPECT_EQ(one->isShow(), !hide);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].groupId, 2);
    EXPECT_EQ(seen[0].triggerType, ClickColorBlockArgs::TriggerType::AutoSelected);
    if (hide) {
      BlockItem* two = f.strip().FindItem(2);
      EXPECT_NEAR(XOf(two), f.strip().spaceX() + two->size().x / 2, 1.f) << "the strip closed up";
    }
    f.PaintRoom(2);
    // Colour 2 has two rooms, so this second one finishes it. No colour is left to choose, so the
    // selection becomes null and no further event is added.
    f.PaintRoom(2);
    f.Frames(60);
    EXPECT_EQ(f.strip().curSelItem(), nullptr);
    EXPECT_EQ(seen.size(), 1u);
  }
  JudgementClass::SetIsHideFinishedColorBlockSwitch(false);
}

// The tools' countdown on scaled time, and the hint button's wiggle.
TEST(PaintToolsTest, TheCountdownRunsOnceAndEndsAtItsDuration) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  PaintScreenFixture f("Tools_countdown");
  ASSERT_TRUE(f.Open());
  GetHintTool_Third& t = f.offer();
  int ends = 0;
  t.timeEndHandler = [&] { ++ends; };
  t.StartTimer(1.f);
  // Time is passed in by hand and no frames are pumped in between, so the sums are exact: 0.4 of a
  // 1 second count fills the ring to 0.4.
  t.TickTimer(0.4f);
  t.StartTimer(1.f);  // a second start keeps the count
  EXPECT_NEAR(t.timer(), 0.4f, 1e-5);
  EXPECT_NEAR(t.new_fillAmount->fill_amount(), 0.4f, 1e-4);
  t.ResetTimer();  // restarts the count, keeps running
  EXPECT_TRUE(t.isTimer());
  // Counted from the reset, 0.7 is still short of 1. Without the reset the total would be 1.1 and
  // the handler would have run already.
  t.TickTimer(0.7f);
  EXPECT_EQ(ends, 0);
  t.TickTimer(0.4f);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(t.isTimer());
  // The count went past its end, to 1.1, yet the ring stops at full.
  EXPECT_NEAR(t.new_fillAmount->fill_amount(), 1.f, 1e-5);
  t.TickTimer(5.f);
  EXPECT_EQ(ends, 1) << "once";
  // The count has ended by now, so this reset brings it back to zero without setting it running,
  // and StartTimer has to be called again.
  t.ResetTimer();
  t.StartTimer(0.f);
  t.TickTimer(0.016f);
  EXPECT_EQ(ends, 2) << "duration 0 ends on the next frame";
  EXPECT_NEAR(t.new_fillAmount->fill_amount(), 0.f, 1e-5) << "and leaves the ring as it was";
}

// Folds angles above 180 into negative ones, so a turn of -15 degrees read back as 345 compares as
// -15.
float ZOf(HintTool_Third& t) {
  float z = t.btn->transform()->localEulerAngles().z;
  return z > 180.f ? z - 360.f : z;
}

TEST(PaintToolsTest, TheWiggleFollowsItsStepsAndRestartsWithItsDelay) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  PaintScreenFixture f("Tools_wiggle");
  ASSERT_TRUE(f.Open());
  HintTool_Third& t = f.hintButton();
  t.PlayTipAnimation();
  f.Frames(60);  // 1.0 s: still in the delay
  EXPECT_NEAR(ZOf(t), 0.f, 0.01f);
  f.Frames(11);  // 1.183 s: on the way to -15
  EXPECT_LT(ZOf(t), -5.f);
  t.PlayTipAnimation();  // playing: nothing changes
  EXPECT_TRUE(t.isTipPlaying());
  // Stopping puts the button upright at once, with no frame needed in between.
  t.StopTipAnimation();
  EXPECT_NEAR(ZOf(t), 0.f, 0.01f);
  EXPECT_FALSE(t.isTipPlaying());
  t.PlayTipAnimation();
  f.Frames(30);
  EXPECT_NEAR(ZOf(t), 0.f, 0.01f) << "restarted with its delay";
  t.KillTipAnimation();
  EXPECT_FALSE(t.isTipPlaying());
}

}  // namespace
}  // namespace paint_screen_test
