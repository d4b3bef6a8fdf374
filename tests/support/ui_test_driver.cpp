/*
 * Supplies the frame step that the UI driver runs on, taken from a test world or from the engine
 * directly.
 */
#include "support/ui_test_driver.h"

#include <chrono>
#include <thread>

#include "engine/core/engine.h"
#include "support/app_run.h"
#include "support/test_world.h"

namespace testing_support {

// The lambda keeps a reference, so the world must outlive this driver.
UiTestDriver::UiTestDriver(TestWorld& world) : m_Driver([&world] { world.StepFrame(); }) {}

UiTestDriver::UiTestDriver(AppRun&)
    : m_Driver([] {
        engine::Engine::StepFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }) {}

}  // namespace testing_support
