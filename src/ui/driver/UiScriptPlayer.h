#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "ui/driver/UiStep.h"
#include "ui/driver/UiStepRunner.h"

// Plays a script's steps inside a frame loop someone else runs (the window host, the headless loop): BeforeFrame is
// called before each frame and runs the steps on, several in one call when they take no frame. It answers false once
// the script is over (every step done, or one failed): the loop then stops. Each finished step writes one log line.
class UiScriptPlayer {
 public:
  explicit UiScriptPlayer(std::vector<UiStep> steps);

  [[nodiscard]] bool BeforeFrame();

  bool finished() const { return m_Next >= m_Steps.size() && m_Failure.empty(); }
  bool failed() const { return !m_Failure.empty(); }
  // "line 3: tap "Root/Btn": no object "Btn" under "Root"".
  const std::string& failure() const { return m_Failure; }
  // The line of the step running now (0 when none).
  int currentLine() const;
  long frames() const { return m_Frames; }
  size_t stepCount() const { return m_Steps.size(); }

 private:
  std::vector<UiStep> m_Steps;
  size_t m_Next = 0;
  bool m_Begun = false;
  UiStepRunner m_Runner;
  std::string m_Failure;
  long m_Frames = 0;
};
