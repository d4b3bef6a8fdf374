/*
 * Checks the daily tab around its lists: the countdown, the rebuild of today's and yesterday's
 * rows, the change of day and the reward box. Time comes from a fixture source whose clock the
 * tests set by hand, while frame steps only drive ticks and tweens. Opening the box records the
 * reward in the source at once, and the end of its animation starts the countdown. The tests
 * record the texts and events that the tab sends out and compare them in order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "daily_fixture.h"
#include "daily_story_events/daily/DailyTabRoad.h"
#include "daily_story_events/daily/Panel_dailyReward.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout_group.h"
#include "engine/canvas/text.h"
#include "framework/GlobalData.h"
#include "framework/hubs/UIAction.h"
#include "support/test_world.h"

namespace {

using daily_test::FixtureSource;
using daily_test::TabRig;
using engine::DateTime;
using engine::TimeSpan;
using K = DailyPictureItemEnum;

TEST(DailyCountdownText, HoursMinutesAndSecondsOfTwoDigits) {
  struct Case {
    TimeSpan left;
    const char* text;
  };
  // Fractions are cut off, not rounded: half a second left already reads as zero.
  for (const Case& c : {Case{TimeSpan::FromSeconds(3600 + 5 * 60 + 9), "01:05:09"},
                        Case{TimeSpan::FromSeconds(10 * 3600 + 30 * 60 + 45), "10:30:45"},
                        Case{TimeSpan::FromMilliseconds(500), "00:00:00"},
                        Case{TimeSpan::FromSeconds(23 * 3600 + 59 * 60 + 59), "23:59:59"}})
    EXPECT_EQ(LV_DailyPanel::CountdownText(c.left), c.text);
}

class DailyTabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rig = std::make_unique<TabRig>();
    rig->tab->SetSource(&source);
    texts = rig->tab->TimeUpdate.Connect([this](std::string t) { seen.push_back(std::move(t)); });
    timeUps = UIAction::OnDailyTimeUp.Connect([this](const std::shared_ptr<DailyTimeUpArgs>&) { ++timeUpCount; });
  }
  testing_support::TestWorld world;
  FixtureSource source;
  std::unique_ptr<TabRig> rig;
  std::vector<std::string> seen;
  int timeUpCount = 0;
  // Declared last, so the connections are destroyed first, while the vector and the counter their
  // callbacks write to still exist.
  engine::ScopedConnection texts, timeUps;
};

TEST_F(DailyTabTest, TheCountdownTicksOnTheNextFrameThenTenTimesASecondAndStopsAtTheNextDay) {
  // Two hours before the next day, which gives the first text.
  source.now = DateTime::Of(2026, 12, 31, 22, 0, 0);
  source.tomorrow = DateTime::Of(2027, 1, 1);
  LV_DailyPanel& tab = *rig->tab;
  tab.StartCountdown();
  tab.CountdownStep(0.016f);  // the first tick comes on the first frame
  ASSERT_EQ(seen, std::vector<std::string>{"02:00:00"});
  // The text follows the source's clock, not the sum of the frame steps: the steps below add up to
  // 0.11 s, yet the text drops by the full second set here.
  source.now = source.now.AddSeconds(1);
  tab.CountdownStep(0.05f);
  EXPECT_EQ(seen.size(), 1u) << "no text before 0.1 s";
  // 0.05 + 0.06 passes the 0.1 s between ticks; the short first frame didn't have to wait for it.
  tab.CountdownStep(0.06f);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen.back(), "01:59:59");
  // At the next day's start: one "00:00:00", the time-up event, and the countdown stops.
  source.now = source.tomorrow;
  tab.CountdownStep(0.2f);
  // The tick before has already switched the countdown off, so this step adds neither a text nor
  // an event.
  tab.CountdownStep(0.2f);
  EXPECT_EQ(seen.back(), "00:00:00");
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(timeUpCount, 1);
  EXPECT_FALSE(tab.m_calculateTimeSwitch);
  // A new show runs one more tick while the source's next day has not moved on.
  tab.StartCountdown();
  tab.CountdownStep(0.016f);
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen.back(), "00:00:00");
  EXPECT_EQ(timeUpCount, 2);
  EXPECT_FALSE(tab.m_calculateTimeSwitch);
}

TEST_F(DailyTabTest, AtTimeScaleZeroTheCountdownWaits) {
  LV_DailyPanel& tab = *rig->tab;
  tab.StartCountdown();
  // A step of zero doesn't even bring the first tick, which is otherwise due on the first frame.
  for (int i = 0; i < 10; ++i) tab.CountdownStep(0);
  EXPECT_TRUE(seen.empty());
  tab.OnBeforeHide();
  // A full second would be enough for a tick if hiding had left the countdown on.
  tab.CountdownStep(1);
  EXPECT_TRUE(seen.empty()) << "hidden, the countdown is off";
}

TEST_F(DailyTabTest, CalendarRowSpacingFitsTheCanvasWidth) {
  struct Case {
    float width;
    float spacing;
  };
  // At 400 and 490 the row still has the 7 it is given below; at 1080 the spacing is widened to
  // 59.
  for (const Case& c : {Case{490, 7}, Case{400, 7}, Case{1080, 59}}) {
    TabRig wide(c.width, 1920);
    auto* row =
        engine::SceneObject::Create("Week0", wide.root->transform())->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 7;
    wide.tab->m_horizontalLayoutGroups.emplace_back(row);
    wide.tab->FitCalendarInterval();
    EXPECT_FLOAT_EQ(row->spacing, c.spacing) << c.width;
  }
}

struct RowShape {
  K type;
  float height;
};

std::vector<RowShape> Shapes(const DailyPictureList& list) {
  std::vector<RowShape> out;
  for (const auto& r : list.Rows()) out.push_back({r->m_type, r->m_height});
  return out;
}

// Compares types and heights but not offsets, so the gap before a month and the space at the top
// are checked separately through the list's height and first offset.
void ExpectShapes(const DailyPictureList& list, const std::vector<RowShape>& want) {
  const std::vector<RowShape> got = Shapes(list);
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].type, want[i].type) << "row " << i;
    EXPECT_FLOAT_EQ(got[i].height, want[i].height) << "row " << i;
  }
}

TEST_F(DailyTabTest, ForceRefreshDataBuildsTodayAndYesterdayWithTheCountdownOnlyInsideTheRange) {
  LV_DailyPanel& tab = *rig->tab;
  tab.BuildLists(LV_DailyPanel::kCalendarHeight);
  // Both ends belong to the range. For 1 January, today's list runs from 1 January to 28 December,
  // and yesterday's starts at 31 December.
  const DailyRangeInfo range{DateTime::Of(2026, 12, 28), DateTime::Of(2027, 1, 2)};
  tab.ForceRefreshData(DateTime::Of(2027, 1, 1), range, true);
  // 1 January is alone in its row because the month changes after it; the four December days fill
  // two rows.
  ExpectShapes(*tab.m_dailyPictureList, {{K::CountDown, 120},
                                         {K::MonthFlag, 100},
                                         {K::SmallPics, 513},
                                         {K::MonthFlag, 100},
                                         {K::SmallPics, 513},
                                         {K::SmallPics, 513}});
  // 34 is the space at the top and 20 the gap before December; together with the rows this makes
  // the 1913 used for the content below.
  EXPECT_FLOAT_EQ(tab.m_dailyPictureList->GetHeight(), 34 + 120 + 100 + 513 + 20 + 100 + 513 + 513);
  // Yesterday's list keeps the countdown's space but has no countdown row.
  ExpectShapes(*tab.m_preDailyPictureList, {{K::MonthFlag, 100}, {K::SmallPics, 513}, {K::SmallPics, 513}});
  // Keeping the 120 free puts yesterday's rows at the same height as they would have with a
  // countdown above them.
  EXPECT_FLOAT_EQ(tab.m_preDailyPictureList->Rows()[0]->m_anchorPositionY, -(34 + 120));
  EXPECT_FLOAT_EQ(rig->content->size_delta().y, LV_DailyPanel::kCalendarHeight + 1913 + 160);

  // Two separate reasons for no countdown: the first pair doesn't ask for it, the second asks on a
  // day after the range's end. In both, yesterday's list drops the 120 as well.
  for (const auto& [day, ask] :
       {std::pair{DateTime::Of(2027, 1, 1), false}, std::pair{DateTime::Of(2027, 1, 3), true}}) {
    tab.ForceRefreshData(day, range, ask);
    EXPECT_NE(tab.m_dailyPictureList->Rows()[0]->m_type, K::CountDown);
    EXPECT_FLOAT_EQ(tab.m_preDailyPictureList->Rows()[0]->m_anchorPositionY, -34);
  }
}

TEST_F(DailyTabTest, ANewDayOnTheSourcesClockRebuildsTheListsForThatDay) {
  source.now = DateTime::Of(2026, 12, 31, 23, 59, 50);
  source.gotReward = true;
  DailyTabRoad road;
  ASSERT_TRUE(road.Build(rig->tab, &source));
  EXPECT_EQ(road.BuiltDay(), DateTime::Of(2026, 12, 31));
  const auto firstDay = [&] {
    for (const auto& row : rig->tab->m_dailyPictureList->Rows())
      if (row->m_type == K::SmallPics) return row->m_dateList[0];
    // Without any small row the default date comes back, so the comparison fails instead of
    // reading a missing row.
    return DateTime();
  };
  EXPECT_EQ(firstDay(), DateTime::Of(2026, 12, 31));
  road.CheckNewDay();
  EXPECT_EQ(road.BuiltDay(), DateTime::Of(2026, 12, 31)) << "the same day changes nothing";
  // Past midnight on the source's clock (the device clock is never read) the lists stand for the new day, and the
  // shown tab runs its before-show again: here the countdown restarts.
  source.now = DateTime::Of(2027, 1, 1, 0, 0, 3);
  // Switched off by hand, so that finding it on again shows that the new day restarted it.
  rig->tab->m_calculateTimeSwitch = false;
  road.CheckNewDay();
  EXPECT_EQ(road.BuiltDay(), DateTime::Of(2027, 1, 1));
  EXPECT_EQ(firstDay(), DateTime::Of(2027, 1, 1));
  EXPECT_TRUE(rig->tab->m_calculateTimeSwitch);
  EXPECT_TRUE(rig->tab->m_dailyPictureList->Rows()[0]->m_type == K::CountDown);
  // Past the last configured day the lists stay on that day, without a countdown.
  source.now = DateTime::Of(2027, 1, 3, 8, 0, 0);
  road.CheckNewDay();
  EXPECT_EQ(firstDay(), DateTime::Of(2027, 1, 2));
  EXPECT_NE(rig->tab->m_dailyPictureList->Rows()[0]->m_type, K::CountDown);
}

// The reward box over its own parts (no template), the tab of the rig as its tab.
struct BoxRig {
  Panel_dailyReward* box = nullptr;
  // The shake turns this object and the opening scales its parent, move, so the two animations
  // don't write to the same transform.
  engine::RectTransform* loop = nullptr;
  engine::RectTransform* move = nullptr;
  engine::Image* bg = nullptr;
  BoxRig() {
    engine::SceneObject* root = engine::SceneObject::Create("Panel_dailyReward");
    daily_test::Rect(root);
    bg = engine::SceneObject::Create("Background", root->transform())->AddComponent<engine::Image>();
    engine::SceneObject* reward = engine::SceneObject::Create("Reward", root->transform());
    daily_test::Rect(reward);
    engine::SceneObject* m = engine::SceneObject::Create("Move", reward->transform());
    move = daily_test::Rect(m);
    engine::SceneObject* l = engine::SceneObject::Create("Box", m->transform());
    loop = daily_test::Rect(l);
    box = root->AddComponent<Panel_dailyReward>();
    // The parts are assigned by hand, before InitAnimation is called on the box.
    box->m_backGroundImage = engine::Handle<engine::Image>(bg);
    box->m_rewardObj = engine::Handle<engine::SceneObject>(reward);
    box->m_boxLoopTrans = engine::Handle<engine::RectTransform>(loop);
    box->m_boxMoveTrans = engine::Handle<engine::RectTransform>(move);
  }
  float Angle() const {
    float z = loop->transform()->localEulerAngles().z;
    // Euler angles come back as 0 to 360, so a lean of -12 reads as 348; this maps it back to a
    // signed angle.
    return z > 180 ? z - 360 : z;
  }
};

TEST_F(DailyTabTest, TheBoxShakesInA168SecondLoopAndStandsUprightWhenTheLoopIsKilled) {
  // At 0.02 s a frame, the 1.68 s loop takes exactly 84 frames.
  world.SetFrameDelta(0.02);
  BoxRig rig;
  rig.box->InitAnimation();
  rig.box->StartLoopAnimation();
  struct Sample {
    int frames;  // from the start, 0.02 s each; each swing eases out (the tween library's default)
    float angle;
  };
  int at = 0;
  for (const Sample& s :
       {Sample{2, -9}, Sample{4, -12}, Sample{8, 12}, Sample{28, 0}, Sample{84, 0}, Sample{88, -12}}) {
    world.StepFrames(s.frames - at);
    at = s.frames;
    EXPECT_NEAR(rig.Angle(), s.angle, 0.6) << "after " << s.frames * 0.02 << " s";
  }
  // A second loop replaces the first rather than running beside it.
  rig.box->StartLoopAnimation();
  world.StepFrames(2);
  EXPECT_NEAR(rig.Angle(), -9, 0.6);
  // One more frame keeps the box in mid-swing, so the upright angle after the kill comes from the
  // kill itself.
  world.StepFrames(1);
  rig.box->m_loopSequence.kill();
  EXPECT_NEAR(rig.Angle(), 0, 1e-3);
}

TEST_F(DailyTabTest, OpeningTheBoxRecordsTheSourcesDayOnceAndEndsWithTheRevealAndTheCountdown) {
  world.SetFrameDelta(0.04);
  // A tenth of a second before midnight the day is still the 31st; rounding the time up would
  // record 1 January.
  source.now = DateTime::Of(2026, 12, 31, 23, 59, 59).AddSeconds(0.9);
  source.tomorrow = DateTime::Of(2026, 12, 31);
  source.gotReward = false;
  std::vector<std::string> steps;
  // The connections are held in locals because dropping them would end the listening; they go
  // before the vector they write to.
  auto s0 = rig->tab->OnAnimationStep0.Connect([&] { steps.push_back("step0"); });
  auto s1 = rig->tab->OnAnimationStep1.Connect([&] { steps.push_back("step1"); });
  BoxRig box;
  box.box->InitAnimation();
  // The click switch has to be on before the tap, as taps are only taken while it is set.
  box.box->SetClickSwitch(true);
  box.box->StartLoopAnimation();
  engine::PointerEventData pointer;
  box.box->OnImageClicked(*box.bg->sceneObject(), pointer);
  // Recorded at the opening's first moment, on the source's clock: that day, and the next midnight.
  EXPECT_EQ(GlobalData::lastCollectRewardTime().Date(), DateTime::Of(2026, 12, 31));
  EXPECT_TRUE(source.gotReward);
  EXPECT_EQ(source.tomorrow, DateTime::Of(2027, 1, 1));
  EXPECT_EQ(steps, std::vector<std::string>{"step0"});
  // 2 frames of 0.04 s are 0.08 s, still inside the 0.28 s opening.
  world.StepFrames(2);
  box.box->OnImageClicked(*box.bg->sceneObject(), pointer);  // a tap while it opens is ignored
  EXPECT_EQ(steps.size(), 1u);
  EXPECT_FALSE(rig->tab->m_calculateTimeSwitch);
  // 8 frames in all make 0.32 s. The second step and the countdown come with the end of the
  // opening, not with the tap.
  world.StepFrames(6);  // past 0.28 s
  EXPECT_EQ(steps, (std::vector<std::string>{"step0", "step1"}));
  EXPECT_TRUE(rig->tab->m_calculateTimeSwitch);
  // The background keeps an alpha of 0.01 at the end, while the box itself shrinks to nothing.
  EXPECT_NEAR(box.bg->color().a, 0.01, 1e-3);
  EXPECT_NEAR(box.move->transform()->localScale().x, 0, 1e-3);
}

}  // namespace
