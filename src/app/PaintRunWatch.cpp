/*
 * Collects what four signals report during a paint run driven through a screen, and turns it into
 * the run's JSON summary and exit code. The constructor connects handlers that write straight into
 * the watch's public fields; EndScreenRun later pumps until the exit handler has set its flag,
 * then reads those fields. The watch therefore has to be built before the painting begins.
 */
#include "app/PaintRunWatch.h"

#include <cstdio>
#include <memory>

#include "app/PaintRunFinishActions.h"
#include "app/PaintRunScreenSteps.h"
#include "engine/io/files.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/UIAction.h"
#include "framework/hubs/UIBridge.h"
#include "ui/UIManager.h"
#include "ui/driver/UiDriver.h"

namespace paint_run {

// The handlers capture `this`, so a copied watch would not receive anything itself; that is why
// copying is deleted.
PaintRunWatch::PaintRunWatch() {
  picks_ = UIAction::onClickColorBlock.Connect([this](const std::shared_ptr<ClickColorBlockArgs>& a) {
    if (a->triggerType == ClickColorBlockArgs::TriggerType::Manual) selected.push_back(a->groupId);
  });
  // The result's enum value is the array index, so the order of `verdicts` and of the summary's
  // names must follow the enum.
  paints_ = GameResponse::Paint::onPaintRoom.Connect(
      [this](const std::shared_ptr<PaintRoomArgs>& a) { verdicts[static_cast<int>(a->result)]++; });
  finish_ = GameResponse::Paint::onFinishAllPaint.Connect([this](const auto&) { finished = true; });
  exits_ = UIBridge::onBeforePaintViewExit.Connect([this](const std::shared_ptr<PaintViewExitArgs>& a) {
    finishAsked = a->exitReason == PaintViewExitArgs::ExitReason::PaintFinish;
  });
}

int EndScreenRun(const Options& o, UiDriver& driver, const PaintRunWatch& watch, nlohmann::json summary, long taps,
                 const nlohmann::json& colours, bool screenshotTaken, std::string error) {
  PumpUntil([&] { return watch.finishAsked; }, kFinishFrameBound);
  // A missing manager counts as the panel not being open.
  UIManager* windows = UIManager::InstanceNotAutoCreate();
  const bool finishPanelOpen = windows && windows->IsShown("Panel_PaintFinish");
  bool actionsDone = true;
  const nlohmann::json finishPanel =
      RunAskedFinishActions(driver, Step, o.pictureId, o.finishActions, finishPanelOpen, error, actionsDone);
  summary["picture"] = o.pictureId;
  summary["throughScreen"] = true;
  summary["taps"] = taps;
  summary["verdicts"] = {
      {"Success", watch.verdicts[0]}, {"WrongColor", watch.verdicts[1]}, {"AlreadyPaint", watch.verdicts[2]}};
  summary["coloursPainted"] = colours;
  summary["swatchesTapped"] = watch.selected;
  summary["finished"] = watch.finished;
  summary["screenLeftForFinish"] = watch.finishAsked;
  summary["finishPanelOpen"] = finishPanelOpen;
  summary["finishPanel"] = finishPanel;
  // Null means no screenshot was asked for, false that one was asked for but not taken.
  summary["screenshot"] = o.screenshot.empty() ? nlohmann::json() : nlohmann::json(screenshotTaken);
  summary["error"] = error;
  const std::string text = summary.dump(2) + "\n";
  const bool written = engine::files::WriteAllText(o.outDir + "/summary.json", text);
  std::fputs(text.c_str(), stdout);
  // The summary is already written and printed here, so a failed run still leaves its report. The
  // run's own error comes before a failed write, and that before a failed finish action.
  if (!error.empty()) return Fail(1, error);
  if (!written) return Fail(1, "the summary could not be written to " + o.outDir + "/summary.json");
  if (!actionsDone) return Fail(1, "a finish action wrote no file (see finishPanel in the summary)");
  return watch.finished ? 0 : 1;
}

}  // namespace paint_run
