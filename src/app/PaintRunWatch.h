#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/PaintRunOptions.h"
#include "engine/core/scoped_connection.h"

class UiDriver;

namespace paint_run {

// What a through-screen run hears while it paints, whichever paint screen it drives: the swatches chosen by hand,
// each room's verdict, the end of the painting and the screen leaving for the finish panel.
struct PaintRunWatch {
  PaintRunWatch();
  PaintRunWatch(const PaintRunWatch&) = delete;
  PaintRunWatch& operator=(const PaintRunWatch&) = delete;

  std::vector<int> selected;
  int verdicts[3] = {0, 0, 0};  // Success, WrongColor, AlreadyPaint
  bool finished = false;
  bool finishAsked = false;

 private:
  engine::ScopedConnection picks_, paints_, finish_, exits_;
};

// The painting is over or stopped: waits for the hand-over to the finish panel, takes the asked finish actions, adds
// the fields every run reports to the run's own `summary`, writes it to OUT/summary.json and on standard output, and
// answers the run's exit code.
int EndScreenRun(const Options& o, UiDriver& driver, const PaintRunWatch& watch, nlohmann::json summary, long taps,
                 const nlohmann::json& colours, bool screenshotTaken, std::string error);

}  // namespace paint_run
