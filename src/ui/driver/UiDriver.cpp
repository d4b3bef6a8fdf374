/*
 * Performs UI steps synchronously. Each named call fills a UiStep with its kind and arguments and
 * passes it to Run, which ticks the runner and steps frames by turns until the runner reports Done
 * or Failed. All calls share one runner and its frame counters, so steps go strictly one after
 * another.
 */
#include "ui/driver/UiDriver.h"

#include <utility>

#include "engine/core/engine.h"

namespace {

// Fields that the caller does not set afterwards keep UiStep's own defaults.
UiStep Make(UiStep::Kind kind) {
  UiStep s;
  s.kind = kind;
  return s;
}

}  // namespace

UiDriver::UiDriver(FrameStep stepFrame) : m_StepFrame(std::move(stepFrame)) {}

UiResult UiDriver::Run(const UiStep& step) {
  m_Runner.Begin(step);
  m_LastStepFrames = 0;
  // Every step ends within its own bound; this one only guards against a step that forgot its own.
  constexpr int kHardBound = UiStep::kMaxFrames + UiStep::kFramesPerSecondBound * static_cast<int>(UiStep::kMaxSeconds);
  // The tick comes before the frame, so a step that is done at once costs no frame, and the effect
  // of the last allowed frame is still seen before the bound is tested.
  for (;;) {
    const UiStepRunner::State state = m_Runner.Tick();
    if (state == UiStepRunner::State::Done) return {};
    if (state == UiStepRunner::State::Failed) return UiResult{false, m_Runner.failure()};
    if (m_LastStepFrames >= kHardBound) return UiResult{false, DescribeUiStep(step) + ": did not end"};
    // An empty std::function would throw when called, hence the test before falling back to the
    // engine.
    if (m_StepFrame) m_StepFrame();
    else engine::Engine::StepFrame();
    ++m_Frames;
    ++m_LastStepFrames;
  }
}

UiResult UiDriver::Find(const std::string& path) {
  UiStep s = Make(UiStep::Kind::Find);
  s.target = UiTarget::Path(path);
  return Run(s);
}

UiResult UiDriver::Tap(const std::string& path, int settleFrames) {
  UiStep s = Make(UiStep::Kind::Tap);
  s.target = UiTarget::Path(path);
  s.frames = settleFrames;
  return Run(s);
}

// Takes no settle count, so the step's frames stay at UiStep's default.
UiResult UiDriver::TapAt(UiPoint point) {
  UiStep s = Make(UiStep::Kind::Tap);
  s.target = UiTarget::At(point);
  return Run(s);
}

UiResult UiDriver::TapRoom(int room, int settleFrames) {
  UiStep s = Make(UiStep::Kind::TapRoom);
  s.room = room;
  s.frames = settleFrames;
  return Run(s);
}

UiResult UiDriver::PaintColour(int settleFrames) {
  UiStep s = Make(UiStep::Kind::PaintColour);
  s.frames = settleFrames;
  return Run(s);
}

UiResult UiDriver::TapGui(const std::string& text, int settleFrames) {
  UiStep s = Make(UiStep::Kind::TapGui);
  s.text = text;
  s.frames = settleFrames;
  return Run(s);
}

UiResult UiDriver::Pinch(UiPoint at, float spanFrom, float spanTo, int frames) {
  UiStep s = Make(UiStep::Kind::Pinch);
  s.target = UiTarget::At(at);
  s.spanFrom = spanFrom;
  s.spanTo = spanTo;
  // A gesture needs at least one frame: 0 or -5 becomes 1 here, whereas the script reader refuses
  // such a value.
  s.frames = frames < 1 ? 1 : frames;
  return Run(s);
}

UiResult UiDriver::Drag(const UiTarget& from, const UiTarget& to, int frames) {
  UiStep s = Make(UiStep::Kind::Drag);
  s.target = from;
  s.to = to;
  s.frames = frames < 1 ? 1 : frames;
  return Run(s);
}

// The same step kind as Drag, but with the offset in `by` filled in and `to` left unset.
UiResult UiDriver::DragBy(const UiTarget& from, UiPoint by, int frames) {
  UiStep s = Make(UiStep::Kind::Drag);
  s.target = from;
  s.by = by;
  s.frames = frames < 1 ? 1 : frames;
  return Run(s);
}

UiResult UiDriver::Back() { return Run(Make(UiStep::Kind::Back)); }

UiResult UiDriver::Type(const std::string& text) {
  UiStep s = Make(UiStep::Kind::Type);
  s.text = text;
  return Run(s);
}

UiResult UiDriver::WaitShown(const std::string& windowClass, UiTimeout timeout) {
  UiStep s = Make(UiStep::Kind::WaitShown);
  s.window = windowClass;
  s.timeout = timeout;
  return Run(s);
}

UiResult UiDriver::WaitHidden(const std::string& windowClass, UiTimeout timeout) {
  UiStep s = Make(UiStep::Kind::WaitHidden);
  s.window = windowClass;
  s.timeout = timeout;
  return Run(s);
}

// The count is passed on as given, without the floor of 1 that the gestures have.
UiResult UiDriver::WaitFrames(int frames) {
  UiStep s = Make(UiStep::Kind::WaitFrames);
  s.frames = frames;
  return Run(s);
}

UiResult UiDriver::Screenshot(const std::string& file) {
  UiStep s = Make(UiStep::Kind::Screenshot);
  s.file = file;
  return Run(s);
}
