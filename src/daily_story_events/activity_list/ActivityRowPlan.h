#pragma once

#include <vector>

// Which card rows of the activity list change when its top row changes (rows count from 1). The rows kept around a
// top row t are `hide` rows above it and `show + hide` rows from it down; moving down, a band of 2 x hide + show rows
// above them is given back, moving up the 2 x hide rows below them. The rows looked at for building are t - hide to
// t + show + hide - 2 moving down (none while the first is 0 or less, ending at the first row beyond the last one)
// and t + show + hide - 1 down to t - hide + 1 moving up (none when the first is beyond the last row); a plan that
// stops early leaves the last top row as it was.
struct ActivityRowPlan {
  std::vector<int> released;  // rows whose cards become spare, in order
  std::vector<int> visited;   // rows built when missing, in order
  bool stoppedEarly = false;
};

ActivityRowPlan PlanActivityRows(int lastTop, int top, int show, int hide, int rowCount);
