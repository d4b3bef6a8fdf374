#pragma once

#include <functional>
#include <string>

#include "ui/driver/UiStep.h"
#include "ui/driver/UiStepRunner.h"

// What a step came to: ok, or the one line that says why not.
struct UiResult {
  bool ok = true;
  std::string message;
  explicit operator bool() const { return ok; }
};

// The driver for code (tests, tools): each call performs one step to its end, stepping frames itself, and answers
// whether it could be done. Frames go through `stepFrame` (the engine's own StepFrame when empty; a test world
// passes its own so its manual clocks move). Every step is bounded in frames (see UiStepRunner). Main thread.
class UiDriver {
 public:
  using FrameStep = std::function<void()>;

  explicit UiDriver(FrameStep stepFrame = {});

  [[nodiscard]] UiResult Run(const UiStep& step);

  [[nodiscard]] UiResult Find(const std::string& path);
  [[nodiscard]] UiResult Tap(const std::string& path, int settleFrames = UiStep::kDefaultTapSettleFrames);
  [[nodiscard]] UiResult TapAt(UiPoint point);
  [[nodiscard]] UiResult TapRoom(int room, int settleFrames = UiStep::kDefaultTapSettleFrames);
  [[nodiscard]] UiResult PaintColour(int settleFrames = UiStep::kDefaultTapSettleFrames);
  [[nodiscard]] UiResult TapGui(const std::string& text, int settleFrames = UiStep::kDefaultTapSettleFrames);
  [[nodiscard]] UiResult Pinch(UiPoint at, float spanFrom, float spanTo, int frames = UiStep::kDefaultDragFrames);
  [[nodiscard]] UiResult Drag(const UiTarget& from, const UiTarget& to, int frames = UiStep::kDefaultDragFrames);
  [[nodiscard]] UiResult DragBy(const UiTarget& from, UiPoint by, int frames = UiStep::kDefaultDragFrames);
  [[nodiscard]] UiResult Back();
  // Types the text into the field that has the focus (tap it first).
  [[nodiscard]] UiResult Type(const std::string& text);
  [[nodiscard]] UiResult WaitShown(const std::string& windowClass,
                                   UiTimeout timeout = UiTimeout::Frames(UiStep::kDefaultWaitFrames));
  [[nodiscard]] UiResult WaitHidden(const std::string& windowClass,
                                    UiTimeout timeout = UiTimeout::Frames(UiStep::kDefaultWaitFrames));
  [[nodiscard]] UiResult WaitFrames(int frames);
  [[nodiscard]] UiResult Screenshot(const std::string& file);

  // Frames stepped by this driver so far, and by its last step.
  long framesStepped() const { return m_Frames; }
  int lastStepFrames() const { return m_LastStepFrames; }

 private:
  FrameStep m_StepFrame;
  UiStepRunner m_Runner;
  long m_Frames = 0;
  int m_LastStepFrames = 0;
};
