#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "daily_story_events/daily/Calendar.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/scene_object.h"
#include "support/test_world.h"

namespace {

using engine::DateTime;

// 42 day cells with their number labels and marks, and the two arrows, on plain objects.
struct CalendarRig {
  std::vector<CalendarItem> cells;
  engine::SceneObject* left = nullptr;
  engine::SceneObject* right = nullptr;
  engine::Text* month = nullptr;
  CalendarRig() {
    engine::SceneObject* root = engine::SceneObject::Create("Calendar");
    for (int i = 0; i < 42; ++i) {
      engine::SceneObject* cell = engine::SceneObject::Create("Day" + std::to_string(i), root->transform());
      CalendarItem item;
      item.m_dayText = engine::Handle<engine::Text>(
          engine::SceneObject::Create("Number", cell->transform())->AddComponent<engine::Text>());
      item.m_nowObj = engine::Handle<engine::SceneObject>(engine::SceneObject::Create("Today", cell->transform()));
      item.m_rewardObj = engine::Handle<engine::SceneObject>(engine::SceneObject::Create("Reward", cell->transform()));
      cells.push_back(item);
    }
    left = engine::SceneObject::Create("Left", root->transform());
    right = engine::SceneObject::Create("Right", root->transform());
    month = engine::SceneObject::Create("Month", root->transform())->AddComponent<engine::Text>();
  }
};

std::string Label(const CalendarItem& item) { return item.m_dayText.Get()->text(); }

class DailyCalendarTest : public ::testing::Test {
 protected:
  testing_support::TestWorld world;
};

TEST_F(DailyCalendarTest, DayOneSitsUnderItsWeekday) {
  struct Case {
    DateTime month;
    int firstCell;  // 0 Sunday .. 6 Saturday
    int days;
  };
  // August 2027 starts on a Sunday, May 2027 on a Saturday, February 2028 (leap) on a Tuesday.
  for (const Case& c : {Case{DateTime::Of(2027, 8, 1), 0, 31}, Case{DateTime::Of(2027, 5, 1), 6, 31},
                        Case{DateTime::Of(2028, 2, 1), 2, 29}}) {
    SCOPED_TRACE(c.month.ToString());
    CalendarRig rig;
    const DailyRangeInfo range{DateTime::Of(2027, 1, 1), DateTime::Of(2028, 12, 31)};
    Calendar cal(nullptr, rig.month, rig.cells, rig.left, rig.right, c.month, range);
    const auto& items = cal.Items();
    for (int k = 0; k < c.firstCell; ++k) {
      EXPECT_EQ(Label(items[static_cast<size_t>(k)]), "") << k;
      EXPECT_FALSE(items[static_cast<size_t>(k)].m_use) << k;
      EXPECT_EQ(items[static_cast<size_t>(k)].m_dateTime, CalendarItem::EmptyDate());
    }
    EXPECT_EQ(Label(items[static_cast<size_t>(c.firstCell)]), "1");
    EXPECT_EQ(Label(items[static_cast<size_t>(c.firstCell + c.days - 1)]), std::to_string(c.days));
    EXPECT_EQ(Label(items[static_cast<size_t>(c.firstCell + c.days)]), "");
  }
}

TEST_F(DailyCalendarTest, TheRangeDecidesTappableDaysAndTheArrowsStayInsideIt) {
  CalendarRig rig;
  const DailyRangeInfo range{DateTime::Of(2027, 3, 10), DateTime::Of(2027, 5, 20)};
  Calendar cal(nullptr, rig.month, rig.cells, rig.left, rig.right, DateTime::Of(2027, 4, 15, 21, 30), range);
  // April: the 15th is today, earlier days past and tappable, later ones future.
  const auto dayCell = [&](int offset, int day) -> const CalendarItem& {
    return cal.Items()[static_cast<size_t>(offset + day - 1)];
  };
  constexpr int kApril = 4;  // 1 April 2027 is a Thursday
  EXPECT_TRUE(dayCell(kApril, 15).m_nowObj.Get()->ActiveSelf());
  EXPECT_TRUE(dayCell(kApril, 15).m_use);
  EXPECT_TRUE(dayCell(kApril, 14).m_use);
  EXPECT_FALSE(dayCell(kApril, 16).m_use);
  EXPECT_FLOAT_EQ(dayCell(kApril, 16).m_dayText.Get()->color().a, 0.5f);
  EXPECT_TRUE(rig.left->ActiveSelf());
  EXPECT_TRUE(rig.right->ActiveSelf());
  // March: before the 10th past but not tappable; the left arrow hidden.
  cal.OnLeftButtonClicked();
  constexpr int kMarch = 1;  // 1 March 2027 is a Monday
  EXPECT_EQ(cal.ShowDt().Month(), 3);
  EXPECT_FALSE(dayCell(kMarch, 9).m_use);
  EXPECT_TRUE(dayCell(kMarch, 10).m_use);
  EXPECT_TRUE(dayCell(kMarch, 31).m_use);
  EXPECT_FALSE(rig.left->ActiveSelf());
  cal.OnLeftButtonClicked();  // February lies outside the range: nothing changes
  EXPECT_EQ(cal.ShowDt().Month(), 3);
  // May: all future; the right arrow hidden, and June refused.
  cal.OnRightButtonClicked();
  cal.OnRightButtonClicked();
  EXPECT_EQ(cal.ShowDt().Month(), 5);
  constexpr int kMay = 6;
  for (int d = 1; d <= 31; ++d) EXPECT_FALSE(dayCell(kMay, d).m_use) << d;
  EXPECT_FALSE(rig.right->ActiveSelf());
  cal.OnRightButtonClicked();
  EXPECT_EQ(cal.ShowDt().Month(), 5);
  // A day without a daily record does nothing when tapped.
  EXPECT_FALSE(cal.OnItemClicked(DateTime::Of(2027, 4, 15)));
}

}  // namespace
