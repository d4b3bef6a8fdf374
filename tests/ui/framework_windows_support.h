#pragma once

// The window layer's own windows (message box, toast, masks) as the app opens them: the window manager of the test
// world with the packaged templates, taps through the UI driver (the input and event systems).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/scene_object.h"
#include "support/test_world.h"
#include "support/ui_test_driver.h"
#include "ui/LV_AWindow.h"
#include "ui/UIManager.h"
#include "ui/UIWindowClassRegistry.h"

namespace ui_test {

class FrameworkWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::is_directory("./assets/resources/UI/Common"))
      GTEST_SKIP() << "the app package is not built here";
    mgr = UIManager::Instance();
    ASSERT_NE(mgr, nullptr);
    world.StepFrame();
  }

  template <class W>
  W* Window() {
    return dynamic_cast<W*>(mgr->FindWindow(UIWindowClassRegistry::Of<W>().name));
  }
  // Frames until the window is shown and its enter animation has finished (it takes taps then).
  template <class W>
  bool PumpUntilSettled(int maxFrames = 240) {
    return world.PumpUntil(
        [this] {
          W* w = Window<W>();
          return w && w->IsShown() && !w->IsLock();
        },
        maxFrames, 5000, "the window settled");
  }
  template <class W>
  bool PumpUntilGone(int maxFrames = 240) {
    return world.PumpUntil(
        [this] {
          W* w = Window<W>();
          return !w || (!w->IsShown() && !w->sceneObject()->ActiveSelf());
        },
        maxFrames, 5000, "the window hidden");
  }

  testing_support::TestWorld world;
  testing_support::UiTestDriver driver{world};
  UIManager* mgr = nullptr;
};

}  // namespace ui_test
