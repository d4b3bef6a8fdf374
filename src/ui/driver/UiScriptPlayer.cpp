/*
 * Plays the steps in order through one runner. A step is begun once, then ticked until it is done,
 * which moves on within the same call, or still running, which lets the caller's frame go ahead.
 * The first failure is kept as text and ends playback for good.
 */
#include "ui/driver/UiScriptPlayer.h"

#include <utility>

#include "engine/core/log.h"

namespace {

std::string LinePrefix(const UiStep& step) { return step.line > 0 ? "line " + std::to_string(step.line) + ": " : ""; }

}  // namespace

UiScriptPlayer::UiScriptPlayer(std::vector<UiStep> steps) : m_Steps(std::move(steps)) {}

int UiScriptPlayer::currentLine() const { return m_Next < m_Steps.size() ? m_Steps[m_Next].line : 0; }

bool UiScriptPlayer::BeforeFrame() {
  if (failed()) return false;
  while (m_Next < m_Steps.size()) {
    const UiStep& step = m_Steps[m_Next];
    if (!m_Begun) {
      m_Runner.Begin(step);
      m_Begun = true;
    }
    switch (m_Runner.Tick()) {
      case UiStepRunner::State::Running: ++m_Frames; return true;
      case UiStepRunner::State::Done:
        // The runner also counts the tick that answered Done, so a step finished on its first tick
        // reports 0 frames.
        LOG_INFO("ui script: " + LinePrefix(step) + DescribeUiStep(step) + " done (" +
                 std::to_string(m_Runner.ticks() - 1) + " frames)");
        ++m_Next;
        m_Begun = false;
        break;
      case UiStepRunner::State::Failed:
        m_Failure = LinePrefix(step) + m_Runner.failure();
        LOG_WARNING("ui script: " + m_Failure);
        return false;
    }
  }
  return false;
}
