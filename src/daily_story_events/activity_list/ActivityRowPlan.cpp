/*
 * Works out from row numbers alone which rows the list gives back and which it builds; lastTop
 * only decides the direction.
 */
#include "daily_story_events/activity_list/ActivityRowPlan.h"

ActivityRowPlan PlanActivityRows(int lastTop, int top, int show, int hide, int rowCount) {
  ActivityRowPlan plan;
  if (top == lastTop) return plan;
  const int keptFirst = top - hide;
  const int keptLast = top + show + hide - 1;
  if (top > lastTop) {
    // With show 5, hide 2 and 20 rows, going from top 0 to 4 releases rows -7 to 1 and visits 2 to
    // 9. Rows below 1 hold no cards, so releasing them does nothing.
    for (int row = keptFirst - (2 * hide + show); row < keptFirst; ++row) plan.released.push_back(row);
    if (keptFirst <= 0) {
      plan.stoppedEarly = true;
      return plan;
    }
    for (int row = keptFirst; row < keptLast; ++row) {
      if (row > rowCount) {
        plan.stoppedEarly = true;
        return plan;
      }
      plan.visited.push_back(row);
    }
  } else {
    // With the same numbers, going from 4 back to 3 releases 10 to 13 and visits 9 down to 2.
    for (int row = keptLast + 1; row <= keptLast + 2 * hide; ++row) plan.released.push_back(row);
    if (keptLast > rowCount) {
      plan.stoppedEarly = true;
      return plan;
    }
    for (int row = keptLast; row > keptFirst; --row)
      if (row >= 1) plan.visited.push_back(row);
  }
  return plan;
}
