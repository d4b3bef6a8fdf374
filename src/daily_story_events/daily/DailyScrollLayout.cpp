/*
 * Turns a date range into a flat list of day cells and a list of month blocks that index into it.
 * The constructor does all the work in one pass, and the other methods only read its result. A
 * block's first row is the running row total before it, so blocks must be added in grid order.
 */
#include "daily_story_events/daily/DailyScrollLayout.h"

#include <algorithm>

namespace {

int DaysIn(int year, int month) {
  const engine::DateTime first = engine::DateTime::Of(year, month, 1);
  return static_cast<int>((first.AddMonths(1) - first).Days());
}

}  // namespace

int DailyScrollLayout::MonthsBetween(engine::DateTime start, engine::DateTime end) {
  return (end.Year() - start.Year()) * 12 + end.Month() - start.Month();
}

DailyScrollLayout::DailyScrollLayout(engine::DateTime start, engine::DateTime end, engine::DateTime now, int columns)
    : m_columns(std::max(1, columns)) {
  const engine::DateTime first = start.Date();
  const engine::DateTime current = std::min(now, end).Date();
  m_totalMonth = std::max(0, MonthsBetween(first, current));
  // With a current day before the start there are no blocks, entries or rows at all.
  if (current < first) return;
  // Newest month first: the current month's days before today, then every earlier month down to the start's.
  int year = current.Year(), month = current.Month();
  for (int m = 0; m <= m_totalMonth; ++m) {
    MonthBlock block{year, month, static_cast<int>(m_entries.size()), 0, m_rows, 0};
    // On the 1st this is 0, so the current month becomes a block with no rows but still takes
    // index 0.
    const int last = m == 0 ? current.Day() - 1 : DaysIn(year, month);
    for (int d = last; d >= 1; --d) {
      const engine::DateTime day = engine::DateTime::Of(year, month, d);
      if (day < first) break;
      m_entries.emplace_back(day);
    }
    // With 3 columns, 7 days get 2 fillers: 9 entries, 3 rows.
    while ((m_entries.size() - static_cast<size_t>(block.firstEntry)) % static_cast<size_t>(m_columns) != 0)
      m_entries.emplace_back(std::nullopt);
    block.entries = static_cast<int>(m_entries.size()) - block.firstEntry;
    block.rows = block.entries / m_columns;
    m_rows += block.rows;
    m_months.push_back(block);
    if (--month == 0) {
      month = 12;
      --year;
    }
  }
}

int DailyScrollLayout::LabelsAbove(int row) const {
  int labels = 0;
  // Block 0 is skipped because it has no label.
  for (size_t b = 1; b < m_months.size(); ++b)
    if (row >= m_months[b].firstRow) ++labels;
  return labels;
}

std::vector<int> DailyScrollLayout::MonthPositions() const {
  std::vector<int> out;
  for (size_t b = 1; b < m_months.size(); ++b) out.push_back(m_months[b].firstRow);
  return out;
}
