/*
 * Checks the pure row arithmetic of the older day grid, with no scene objects involved. A layout
 * takes the days from the start day up to, but not including, today and arranges them newest first
 * in month blocks. Each block is padded with empty entries to whole rows, and row counts, label
 * positions and the item total all rest on that padding.
 */
#include "daily_story_events/daily/DailyScrollLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::DateTime;

TEST(DailyScrollLayout, CountsRowsAndMonthsOverEveryWholeYear) {
  struct Case {
    const char* name;
    DateTime start, now;
    int columns;
    int rows;
    int months;  // month blocks, the current one first
  };
  // Today is never counted: 1 to 30 March make 15 rows on the 31st. Over the year border, 9 days
  // of January take 5 rows and 17 of December take 9. The current month has a block even when it
  // holds no day, hence 1 month in the first case and 24 + 1 in the last.
  for (const Case& c : {
           Case{"no whole day", DateTime::Of(2027, 3, 9), DateTime::Of(2027, 3, 9, 20, 0), 2, 0, 1},
           Case{"one month", DateTime::Of(2027, 3, 1), DateTime::Of(2027, 3, 31, 9, 0), 2, 15, 1},
           Case{"a year border", DateTime::Of(2026, 12, 15), DateTime::Of(2027, 1, 10), 2, 5 + 9, 2},
           // Two whole years: 2025 and 2026 each hold 7 months of 16 rows, 4 of 15 and February's 14.
           Case{"two years", DateTime::Of(2025, 1, 1), DateTime::Of(2027, 1, 1, 8, 0), 2, 2 * 186, 25},
       }) {
    SCOPED_TRACE(c.name);
    const DailyScrollLayout layout(c.start, DateTime::Of(2030, 1, 1), c.now, c.columns);
    EXPECT_EQ(layout.RowCount(), c.rows);
    EXPECT_EQ(static_cast<int>(layout.Months().size()), c.months);
    // The total counts fillers as well as days: 9 January days in two columns count as 10.
    EXPECT_EQ(layout.ItemTotalNum(), c.rows * c.columns);
    EXPECT_EQ(static_cast<int>(layout.Entries().size()), layout.ItemTotalNum());
  }
  // Only year and month matter: 2 * 12 + (2 - 11) = 15, although the 15th month isn't complete by
  // 1 February.
  EXPECT_EQ(DailyScrollLayout::MonthsBetween(DateTime::Of(2025, 11, 3), DateTime::Of(2027, 2, 1)), 15);
}

TEST(DailyScrollLayout, FillersCloseEachMonthsLastRowSoEveryMonthStartsARow) {
  struct Case {
    int year, month;  // a whole month before the current one
    int columns;
    int fillers;
  };
  for (const Case& c : {Case{2027, 3, 2, 1}, Case{2027, 4, 2, 0}, Case{2027, 3, 3, 2}, Case{2027, 4, 3, 0},
                        Case{2028, 2, 3, 1}, Case{2027, 2, 3, 2}}) {
    SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.columns));
    const DateTime first = DateTime::Of(c.year, c.month, 1);
    // With now on the first of the next month, the current block is empty and the tested month is
    // block 1, complete to its last day.
    const DailyScrollLayout layout(first, DateTime::Of(2030, 1, 1), first.AddMonths(1), c.columns);
    ASSERT_EQ(layout.Months().size(), 2u);
    const auto& block = layout.Months()[1];
    int fillers = 0;
    // A filler is an entry without a value. 31 days in three columns need 33 entries, so 2
    // fillers; February 2028 has 29 days and needs 1.
    for (int i = 0; i < block.entries; ++i) fillers += !layout.Entries()[static_cast<size_t>(block.firstEntry + i)];
    EXPECT_EQ(fillers, c.fillers);
    EXPECT_EQ(block.entries % c.columns, 0);
    // Newest first: the month's last day leads its block.
    EXPECT_EQ(layout.Entries()[static_cast<size_t>(block.firstEntry)]->Day(), (first.AddMonths(1) - first).Days());
  }
}

TEST(DailyScrollLayout, MonthLabelsSitUnderTheRowsOfTheNewerMonths) {
  // Today 10 January: January's days 9..1 fill five rows, December's 31..1 sixteen, November's 30..1 fifteen.
  const DailyScrollLayout layout(DateTime::Of(2026, 11, 1), DateTime::Of(2030, 1, 1), DateTime::Of(2027, 1, 10), 2);
  // A position is the number of rows above that month's label: 5 for December and 5 + 16 = 21 for
  // November. The current month has none.
  EXPECT_EQ(layout.MonthPositions(), (std::vector<int>{5, 21}));
  EXPECT_EQ(layout.LabelsAbove(0), 0);
  // Row 5 is December's first row, and its own label already counts as above it.
  EXPECT_EQ(layout.LabelsAbove(5), 1);
  EXPECT_EQ(layout.LabelsAbove(21), 2);
  EXPECT_EQ(layout.Months()[1].month, 12);
  EXPECT_EQ(layout.Months()[1].year, 2026);
  // The start month holds only the days from the first configured day on.
  const DailyScrollLayout late(DateTime::Of(2026, 12, 20), DateTime::Of(2030, 1, 1), DateTime::Of(2027, 1, 1), 2);
  ASSERT_EQ(late.Months().size(), 2u);
  EXPECT_EQ(late.Months()[1].entries, 12);  // 31..20
  // Twelve days fill six rows exactly, so the last entry is a day; after an odd count it would be
  // a filler with nothing to read.
  EXPECT_EQ(late.Entries().back()->Day(), 20);
}

}  // namespace
