#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class UiDriver;

namespace paint_run {

// The after-painting buttons of the finish panel that `--finish-actions` presses, in the order asked.
enum class FinishAction { Save, Share, Video };

// "save,share,video" (any order, each once) to the actions; none for an empty list, an unknown or a repeated name.
[[nodiscard]] std::optional<std::vector<FinishAction>> ParseFinishActions(const std::string& list, std::string& error);
const char* FinishActionName(FinishAction action);

// On the finish panel that the painted picture handed over to: waits for its enter and its first replay, then taps
// each asked button through the event system and waits for what it writes (the album picture, the share sheet's
// file and record, the MP4 in the video folder and the outbox). Answers the summary's "finishPanel" part: for each
// action its files (absolute paths) or its error. `step` runs one frame; every wait is bounded in frames.
nlohmann::json RunFinishActions(UiDriver& driver, const std::function<void()>& step, const std::string& pictureId,
                                const std::vector<FinishAction>& actions, bool& allDone);

// A screen run's asked actions once its painting is over, whichever paint screen handed over to the finish panel:
// nothing when none were asked or the run has failed already (error not empty); pressed on the open panel; asked of
// a panel that never opened, a failure rather than a quiet skip. The first failure becomes error; allDone says all
// asked were done. Answers the summary's "finishPanel" part (empty when nothing was asked).
nlohmann::json RunAskedFinishActions(UiDriver& driver, const std::function<void()>& step, const std::string& pictureId,
                                     const std::vector<FinishAction>& actions, bool finishPanelOpen, std::string& error,
                                     bool& allDone);

}  // namespace paint_run
