#pragma once

#include <optional>
#include <vector>

#include "engine/core/date_time.h"

// The older daily grid's arithmetic: the day entries from yesterday back to the first configured day, month by
// month, newest first, each month padded with hidden fillers to whole rows so that every month begins a new row;
// the month labels between the months; the rows and their places.
class DailyScrollLayout {
 public:
  struct MonthBlock {
    int year = 0, month = 0;
    int firstEntry = 0;  // index into Entries()
    int entries = 0;     // days and fillers, a whole number of rows
    int firstRow = 0;    // 0-based row of the grid
    int rows = 0;
  };

  // `now` is the daily source's current time (capped at `end`); the grid holds the days before it back to `start`.
  DailyScrollLayout(engine::DateTime start, engine::DateTime end, engine::DateTime now, int columns);

  // Months from the start's month to the end's month, years counted whole (12 a year).
  static int MonthsBetween(engine::DateTime start, engine::DateTime end);

  int Columns() const { return m_columns; }
  // Day entries in grid order; none marks a hidden filler cell.
  const std::vector<std::optional<engine::DateTime>>& Entries() const { return m_entries; }
  const std::vector<MonthBlock>& Months() const { return m_months; }
  int RowCount() const { return m_rows; }
  int ItemTotalNum() const { return m_rows * m_columns; }
  int TotalMonth() const { return m_totalMonth; }
  // The grid row of an entry and how many month labels lie above it (the current month's rows have none).
  int RowOf(int entry) const { return entry / m_columns; }
  int LabelsAbove(int row) const;
  // The rows before each month label (the label of month block b + 1 sits under the rows of blocks 0..b).
  std::vector<int> MonthPositions() const;

 private:
  int m_columns;
  int m_rows = 0;
  int m_totalMonth = 0;
  std::vector<std::optional<engine::DateTime>> m_entries;
  std::vector<MonthBlock> m_months;
};
