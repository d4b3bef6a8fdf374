#pragma once

#include <gtest/gtest.h>

#include <string>

#include "ui/driver/UiDriver.h"

namespace testing_support {

class AppRun;
class TestWorld;

// The UI driver for tests: the same steps as a --ui-script run, on the frames of a test world (its manual clocks
// move) or of a started app run (a millisecond of real time after each frame, as AppRun pumps). Each call answers
// an assertion result carrying the driver's failure line:
//   UiTestDriver driver(world);
//   ASSERT_TRUE(driver.Tap("Canvas/Panel/OkBtn"));
//   EXPECT_TRUE(driver.WaitShown("LVWindow_MessageBox", UiTimeout::Frames(120)));
class UiTestDriver {
 public:
  explicit UiTestDriver(TestWorld& world);
  explicit UiTestDriver(AppRun& run);

  ::testing::AssertionResult Find(const std::string& path) { return Check(m_Driver.Find(path)); }
  ::testing::AssertionResult Tap(const std::string& path, int settleFrames = UiStep::kDefaultTapSettleFrames) {
    return Check(m_Driver.Tap(path, settleFrames));
  }
  ::testing::AssertionResult TapAt(UiPoint point) { return Check(m_Driver.TapAt(point)); }
  ::testing::AssertionResult TapRoom(int room) { return Check(m_Driver.TapRoom(room)); }
  ::testing::AssertionResult PaintColour() { return Check(m_Driver.PaintColour()); }
  ::testing::AssertionResult TapGui(const std::string& text) { return Check(m_Driver.TapGui(text)); }
  ::testing::AssertionResult Pinch(UiPoint at, float spanFrom, float spanTo, int frames = UiStep::kDefaultDragFrames) {
    return Check(m_Driver.Pinch(at, spanFrom, spanTo, frames));
  }
  ::testing::AssertionResult Drag(const UiTarget& from, const UiTarget& to, int frames = UiStep::kDefaultDragFrames) {
    return Check(m_Driver.Drag(from, to, frames));
  }
  ::testing::AssertionResult DragBy(const UiTarget& from, UiPoint by, int frames = UiStep::kDefaultDragFrames) {
    return Check(m_Driver.DragBy(from, by, frames));
  }
  ::testing::AssertionResult Back() { return Check(m_Driver.Back()); }
  ::testing::AssertionResult WaitShown(const std::string& windowClass,
                                       UiTimeout timeout = UiTimeout::Frames(UiStep::kDefaultWaitFrames)) {
    return Check(m_Driver.WaitShown(windowClass, timeout));
  }
  ::testing::AssertionResult WaitHidden(const std::string& windowClass,
                                        UiTimeout timeout = UiTimeout::Frames(UiStep::kDefaultWaitFrames)) {
    return Check(m_Driver.WaitHidden(windowClass, timeout));
  }
  ::testing::AssertionResult WaitFrames(int frames) { return Check(m_Driver.WaitFrames(frames)); }
  ::testing::AssertionResult Screenshot(const std::string& file) { return Check(m_Driver.Screenshot(file)); }
  ::testing::AssertionResult Run(const UiStep& step) { return Check(m_Driver.Run(step)); }

  // The raw answer (for tests of the failure lines themselves).
  UiDriver& driver() { return m_Driver; }
  long framesStepped() const { return m_Driver.framesStepped(); }
  int lastStepFrames() const { return m_Driver.lastStepFrames(); }

 private:
  static ::testing::AssertionResult Check(const UiResult& r) {
    if (r.ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << r.message;
  }
  UiDriver m_Driver;
};

}  // namespace testing_support
