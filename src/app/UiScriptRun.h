#pragma once

#include <memory>
#include <string>

#include "ui/driver/UiScriptPlayer.h"

namespace engine {
struct HostRunOptions;
}

// The executable's --ui-script: the script is read and checked before the app starts, played by the host's frame
// loop, and the run ends with it. Failures (a line that does not parse, a step that cannot be done, a run that
// ended before the script did) are one line on stderr naming the script line, and exit code 1.
class UiScriptRun {
 public:
  // False, with the line on stderr, when the file cannot be read or a line is bad.
  [[nodiscard]] bool Load(const std::string& file);
  // Hands the player to the host's loop (before each frame).
  void Attach(engine::HostRunOptions& run);
  // The process exit code once the host returned `hostCode`: the host's when the script finished, else 1.
  [[nodiscard]] int Finish(int hostCode) const;

 private:
  std::string m_File;
  std::unique_ptr<UiScriptPlayer> m_Player;
};
