/*
 * Checks how a picture list turns a run of descending days into rows at fixed heights, and how it
 * lends pooled views to the rows on screen. The plain fixture builds lists by hand and reads row
 * types, dates and offsets; the walk fixture fills the tab's own list with 90 days, scrolls it and
 * compares bound views with what each row says about its visibility. Offsets count downwards from
 * the list's top, so they go negative. Days are appended newest first, and the grouping into rows
 * and months follows from that order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "daily_fixture.h"
#include "support/test_world.h"

namespace {

using daily_test::CountingItem;
using daily_test::FixtureSource;
using daily_test::TabRig;
using engine::DateTime;
using K = DailyPictureItemEnum;

// Only the field that fits the row's type is compared: days for small rows, month for month rows.
// The other may stay empty, and a countdown row is checked by type and offset alone.
struct RowWant {
  K type;
  std::vector<DateTime> days;  // small rows
  std::string month;           // month rows
  float anchorY;
};

// The size check comes first because the loop indexes the list by the wanted rows. An ASSERT here
// leaves only this helper, so a test goes on after a mismatch.
void ExpectRows(const DailyPictureList& list, const std::vector<RowWant>& want) {
  ASSERT_EQ(list.Rows().size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    const DailyPictureItem& row = *list.Rows()[i];
    SCOPED_TRACE("row " + std::to_string(i));
    EXPECT_EQ(row.m_type, want[i].type);
    EXPECT_FLOAT_EQ(row.m_anchorPositionY, want[i].anchorY);
    if (want[i].type == K::SmallPics) {
      // Checked before the dates, so that the loop below reads no slot beyond those the row has
      // filled.
      ASSERT_EQ(row.m_length, static_cast<int>(want[i].days.size()));
      for (size_t d = 0; d < want[i].days.size(); ++d) EXPECT_EQ(row.m_dateList[d], want[i].days[d]);
    }
    if (want[i].type == K::MonthFlag) {
      EXPECT_EQ(row.m_monthText, want[i].month);
    }
  }
}

class DailyListTest : public ::testing::Test {
 protected:
  // Base members are destroyed after those of a derived fixture, so the world outlives the rig
  // that the walk tests keep.
  testing_support::TestWorld world;
};

TEST_F(DailyListTest, AppendingGroupsDaysByMonthWithAGapBeforeEachEarlierMonth) {
  TabRig rig;  // 1080 x 1920: two pictures a row, 513 high
  FixtureSource source;
  rig.tab->SetSource(&source);
  DailyPictureList list(rig.tab, 673.3f, rig.tab->m_pictureListTrans.Get(), {}, nullptr, false);
  list.AppendMonthData("March");
  // 3 and 2 March fill a row and 1 March starts another. 28 February doesn't take that row's free
  // slot: the change of month closes the row and adds a header by itself, so only the first
  // month's header is appended by hand.
  for (DateTime d = DateTime::Of(2027, 3, 3); d >= DateTime::Of(2027, 2, 27); d = d.AddDays(-1))
    list.AppendSmallPicsData(d);
  // A header is 100 high and a small row 513, so the March rows start at -100 and -613 and end at
  // -1126. The 20 gap then puts February's header at -1146 and its row at -1246.
  ExpectRows(list, {{K::MonthFlag, {}, "March", 0},
                    {K::SmallPics, {DateTime::Of(2027, 3, 3), DateTime::Of(2027, 3, 2)}, "", -100},
                    {K::SmallPics, {DateTime::Of(2027, 3, 1)}, "", -613},
                    {K::MonthFlag, {}, "February", -1146},
                    {K::SmallPics, {DateTime::Of(2027, 2, 28), DateTime::Of(2027, 2, 27)}, "", -1246}});
  // The last row starts at 1246 and is 513 high; no gap is added after it.
  EXPECT_FLOAT_EQ(list.GetHeight(), 1759);
  // Across the year border the month before January is December.
  DailyPictureList year(rig.tab, 0, nullptr, {}, nullptr, false);
  for (DateTime d = DateTime::Of(2027, 1, 2); d >= DateTime::Of(2026, 12, 30); d = d.AddDays(-1))
    year.AppendSmallPicsData(d);
  // No header was asked for, so January's row starts at 0. December's header comes at 513 + 20 =
  // 533.
  ExpectRows(year, {{K::SmallPics, {DateTime::Of(2027, 1, 2), DateTime::Of(2027, 1, 1)}, "", 0},
                    {K::MonthFlag, {}, "December", -533},
                    {K::SmallPics, {DateTime::Of(2026, 12, 31), DateTime::Of(2026, 12, 30)}, "", -633}});
}

TEST_F(DailyListTest, TheNewFlagMarksARowStartedOnTheSourcesDayOnly) {
  TabRig rig;
  FixtureSource source;
  // One minute before midnight, while the appended days stand at 0:00: the flag has to compare
  // days, not moments.
  source.now = DateTime::Of(2027, 1, 1, 23, 59, 0);
  rig.tab->SetSource(&source);
  DailyPictureList list(rig.tab, 0, nullptr, {}, nullptr, false);
  for (DateTime d = DateTime::Of(2027, 1, 2); d >= DateTime::Of(2026, 12, 31); d = d.AddDays(-1))
    list.AppendSmallPicsData(d);
  // 1 January joins the row started on 2 January: joining never sets the flag.
  EXPECT_FALSE(list.Rows()[0]->m_fristPicHaveNewFlag);
  DailyPictureList today(rig.tab, 0, nullptr, {}, nullptr, false);
  today.AppendSmallPicsData(DateTime::Of(2027, 1, 1));
  EXPECT_TRUE(today.Rows()[0]->m_fristPicHaveNewFlag);
}

TEST(DailyListLayout, PicturesPerRowAndRowHeightFollowTheCanvasShape) {
  struct Case {
    float w, h;
    int n;
    float rowHeight;
  };
  // Of the width, 80 goes to the two sides and 26 to each gap between pictures; the row adds 26 to
  // the picture's side. So 1080 with two gives (1080 - 80 - 26) / 2 + 26 = 513, and with three
  // (1080 - 80 - 52) / 3 + 26 = 342. The last two cases sit on either side of the switch: 1300 /
  // 2000 = 0.65 still gives two, one unit wider gives three.
  for (const Case& c : {Case{1080, 1920, 2, 513}, Case{1080, 1440, 3, 342}, Case{1300, 2000, 2, 623},
                        Case{1301, 2000, 3, (1301.f - 80 - 52) / 3 + 26}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EXPECT_EQ(DailyPictureList::SmallPicMaxCountFor(c.w, c.h), c.n);
    EXPECT_FLOAT_EQ(DailyPictureList::SmallPicHeightFor(c.w, c.n), c.rowHeight);
  }
}

// Every row inside the view has exactly one view of its own kind and no row outside has one.
void ExpectBoundExactlyInView(const DailyPictureList& list, float c) {
  int inView = 0;
  for (size_t i = 0; i < list.Rows().size(); ++i) {
    const DailyPictureItem& row = *list.Rows()[i];
    LV_DailyItem* view = row.m_dailyObjItem.Get();
    const bool shown = row.IsShow(c, 0, 0);
    inView += shown;
    EXPECT_EQ(view != nullptr, shown) << "row " << i << " at offset " << c;
    if (view) {
      EXPECT_EQ(view->Kind(), row.m_type) << "row " << i;
      EXPECT_TRUE(view->sceneObject()->ActiveSelf()) << "row " << i;
    }
  }
  // Without this, an offset past the list's end would pass with nothing bound and nothing checked.
  EXPECT_GT(inView, 0) << "offset " << c;
}

class DailyListWalkTest : public DailyListTest {
 protected:
  void SetUp() override {
    rig = std::make_unique<TabRig>();
    rig->tab->SetSource(&source);
    rig->tab->BuildLists(LV_DailyPanel::kCalendarHeight);
    list = rig->tab->m_dailyPictureList.get();
    list->AppendSpace(34);
    list->AppendCountData();
    list->AppendMonthData("December");
    // 90 days back from 31 December reach 3 October, which makes 46 small rows and lets the list
    // add the November and October headers. That is over 24000 units, so the offsets used below
    // stay inside it.
    for (int i = 0; i < 90; ++i) list->AppendSmallPicsData(DateTime::Of(2026, 12, 31).AddDays(-i));
    list->Reset();
  }
  // Declared before the rig, so it is destroyed after it; the tab keeps reading this object
  // through the pointer it was given.
  FixtureSource source;
  std::unique_ptr<TabRig> rig;
  // Owned by the tab and valid only as long as the tab keeps that list.
  DailyPictureList* list = nullptr;
};

TEST_F(DailyListWalkTest, ScrollingKeepsViewsOnExactlyTheRowsInView) {
  ExpectBoundExactlyInView(*list, 0);
  // The steps mix short moves, where old and new windows share rows, with jumps such as 700 to
  // 15000, where every bound row has to give its view back. Both directions occur, and the walk
  // ends where it began.
  for (float c : {300.f, 1200.f, 2500.f, 1800.f, 700.f, 15000.f, 9000.f, 9600.f, 0.f}) {
    rig->ScrollTo(c);
    ExpectBoundExactlyInView(*list, c);
  }
  // Views of a kind never outnumber that kind's rows on one screen plus one: a 1920 screen holds at most five
  // small rows of 513 (and parts), one month header and one countdown.
  EXPECT_LE(list->CreatedViews(K::SmallPics), 6);
  // The countdown row leaves the screen and is back at the final offset 0, so a count of one shows
  // that its view came from the pool the second time.
  EXPECT_EQ(list->CreatedViews(K::CountDown), 1);
}

TEST_F(DailyListWalkTest, PooledViewsAreReusedLastInFirstOut) {
  // Hide gives the window's views back in row order, so the last small row's view is on top of the pool.
  LV_DailyItem* lastSmall = nullptr;
  // Each match overwrites the one before, which leaves the lowest small row in view.
  for (const auto& row : list->Rows())
    if (row->m_type == K::SmallPics && row->m_dailyObjItem.Get()) lastSmall = row->m_dailyObjItem.Get();
  ASSERT_NE(lastSmall, nullptr);
  list->Hide();
  for (const auto& row : list->Rows()) EXPECT_EQ(row->m_dailyObjItem.Get(), nullptr);
  EXPECT_FALSE(lastSmall->sceneObject()->ActiveSelf());
  // Hidden, the list binds nothing while scrolling.
  rig->ScrollTo(600);
  for (const auto& row : list->Rows()) EXPECT_EQ(row->m_dailyObjItem.Get(), nullptr);
  rig->ScrollTo(0);
  // Rows are bound from the top down, so the first small row is the first to ask the pool for a
  // small view and gets the one returned last.
  list->Show();
  const DailyPictureItem* firstSmall = nullptr;
  for (const auto& row : list->Rows())
    if (row->m_type == K::SmallPics) {
      firstSmall = row.get();
      break;
    }
  ASSERT_NE(firstSmall, nullptr);
  EXPECT_EQ(firstSmall->m_dailyObjItem.Get(), lastSmall);
}

TEST_F(DailyListWalkTest, ResetReturnsToTheTopAndClearDataPoolsEveryView) {
  rig->ScrollTo(5000);
  list->Reset();
  EXPECT_FLOAT_EQ(rig->content->anchored_position().y, 0);
  ExpectBoundExactlyInView(*list, 0);
  auto* first = static_cast<CountingItem*>(list->Rows()[1]->m_dailyObjItem.Get());  // the countdown view
  ASSERT_NE(first, nullptr);
  // Counted before clearing, so that the check below shows the view went back to the pool once,
  // not twice.
  const int pushes = first->pushes;
  list->ClearData();
  EXPECT_TRUE(list->Rows().empty());
  EXPECT_FLOAT_EQ(list->GetHeight(), 0);
  EXPECT_EQ(first->pushes, pushes + 1);
  EXPECT_FALSE(first->sceneObject()->ActiveSelf());
  // An empty list ignores the operations that need rows.
  list->Refresh();
  list->Show();
  list->Hide();
  list->ReloadPic();
}

TEST_F(DailyListTest, RowsAllBelowTheScreenStillBindTheFirstRow) {
  TabRig rig;
  FixtureSource source;
  rig.tab->SetSource(&source);
  DailyPictureList list(
      rig.tab, 5000, rig.tab->m_pictureListTrans.Get(),
      {rig.tab->m_monthTemplate, rig.tab->m_countdownTemplate, rig.tab->m_bigPicTemplate, rig.tab->m_smallPicsTemplate},
      rig.scroll, true);
  list.AppendMonthData("December");
  for (int i = 0; i < 6; ++i) list.AppendSmallPicsData(DateTime::Of(2026, 12, 20).AddDays(-i));
  list.Reset();
  EXPECT_EQ(list.ShowStartIndex(), 0);
  EXPECT_EQ(list.ShowEndIndex(), 0);
  EXPECT_NE(list.Rows()[0]->m_dailyObjItem.Get(), nullptr);
  for (size_t i = 1; i < list.Rows().size(); ++i) EXPECT_EQ(list.Rows()[i]->m_dailyObjItem.Get(), nullptr);
}

TEST_F(DailyListTest, SlotCornersAndCentresInTheScrollViewsSpace) {
  struct Case {
    float w, h;
    float slotLeft[3];
  };
  for (const Case& c : {Case{1080, 1920, {40, 553, 0}}, Case{1080, 1440, {40, 382, 724}}}) {
    SCOPED_TRACE(std::to_string(c.h));
    TabRig rig(c.w, c.h);
    FixtureSource source;
    rig.tab->SetSource(&source);
    // No templates are passed: positions are worked out from row data, without any bound view.
    DailyPictureList list(rig.tab, 673.3f, nullptr, {}, rig.scroll, false);
    list.AppendSpace(34);
    list.AppendMonthData("December");
    for (int i = 0; i < 6; ++i) list.AppendSmallPicsData(DateTime::Of(2026, 12, 20).AddDays(-i));
    rig.content->set_anchored_position({0, 250});
    const int n = list.GetSmallPicMaxCount();
    const float rowH = list.GetSmallPicHeight();
    const DailyPictureItem& row = *list.Rows()[1];  // the first small row, under the month header
    for (int slot = 0; slot < n; ++slot) {
      const engine::Vector3 corner = list.GetDatetimeWorldV3(DateTime::Of(2026, 12, 20).AddDays(-slot));
      // The origin is the middle of the scroll view, y upwards. On the 1920 canvas the row lies at
      // -(34 + 100), so its top is at 960 - 134 + 250 - 673.3 = 402.7.
      const float y = c.h / 2 + row.m_anchorPositionY + 250 - 673.3f;
      EXPECT_NEAR(corner.x, c.slotLeft[slot] - c.w / 2, 0.01) << "slot " << slot;
      EXPECT_NEAR(corner.y, y, 0.01) << "slot " << slot;
      const engine::Vector3 centre = list.GetDatetimeCenterWorldV3(DateTime::Of(2026, 12, 20).AddDays(-slot));
      EXPECT_NEAR(centre.x, corner.x + (rowH - 26) / 2, 0.01) << "slot " << slot;
      // The corner's y is the row's top, but the picture begins 26 lower. With a side of 487 the
      // centre is 26 + 243.5 = 269.5 below, the same as 513 / 2 + 13.
      EXPECT_NEAR(centre.y, y - rowH / 2 - 13, 0.01) << "slot " << slot;
    }
    // A day the list doesn't hold gives zeros, which in this space is the middle of the view and
    // not a point off screen.
    const engine::Vector3 none = list.GetDatetimeWorldV3(DateTime::Of(2027, 5, 5));
    EXPECT_EQ(none.x, 0);
    EXPECT_EQ(none.y, 0);
  }
}

}  // namespace
