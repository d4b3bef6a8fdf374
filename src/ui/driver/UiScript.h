#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/driver/UiStep.h"

// The UI driver's script: JSON lines, one step a line (blank lines and lines starting with '#' are skipped, and
// keep their numbers):
//   {"step": "find", "path": "UI Root/Canvas/Btn"}
//   {"step": "tap", "path": "LVWindow_MessageBox/btn2_ok"}    or "at": [540, 960]; "frames": settle bound
//   {"step": "drag", "from": "List/Item0", "by": [0, 600], "frames": 20}   from/to: a path or [x, y]
//   {"step": "back"}
//   {"step": "wait_shown", "window": "LVWindow_MessageBox", "frames": 120}  or "seconds": 2; wait_hidden alike
//   {"step": "wait", "frames": 30}
//   {"step": "screenshot", "file": "shots/box.png"}
// A key that the step does not take is an error (a misspelt time-out would otherwise wait the default).
struct UiScriptError {
  int line = 0;  // 0: the file itself
  std::string message;
};

struct UiScript {
  std::vector<UiStep> steps;
  std::optional<UiScriptError> error;  // the first bad line; steps is then empty
  bool ok() const { return !error; }
};

[[nodiscard]] UiScript ParseUiScript(std::string_view text);
// The file read and parsed; a missing or unreadable file is an error on line 0.
[[nodiscard]] UiScript LoadUiScript(const std::string& path);

// "line 4: ..." (or the message alone for line 0).
std::string FormatUiScriptError(const UiScriptError& error);
