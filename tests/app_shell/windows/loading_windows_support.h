#pragma once

// A started app for the loading windows' tests: the real start-up road, headless at fixed 1/60 s frames, with a
// driver, a white backdrop camera for the window shots, and small helpers to open a window and read its parts.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "support/app_run.h"
#include "support/ui_test_driver.h"
#include "ui/LV_WindowParam.h"
#include "ui/UIManager.h"

namespace loading_test {

inline constexpr int kFramesPerSecond = 60;

// Whether a window part is shown (active in the hierarchy); false for a missing part.
inline bool IsShownPart(const engine::Component* part) { return part && part->sceneObject()->ActiveInHierarchy(); }

inline LV_WindowParamPtr PicParam(const std::string& picName) {
  auto param = std::make_shared<LV_WindowParam>();
  param->Set(LV_WindowParam::KeyPicName, picName);
  return param;
}

// The UI camera clears depth only; a camera under it clears to white so a shot never keeps an earlier frame.
inline void AddWhiteBackdrop() {
  engine::SceneObject* backdrop = engine::SceneObject::Create("Backdrop");
  auto* camera = backdrop->AddComponent<engine::Camera>();
  camera->depth = -1;
  camera->cullingMask = 0;
  camera->backgroundColor = engine::Color::White();
}

class StartedApp : public ::testing::Test {
 protected:
  explicit StartedApp(const std::string& name = ::testing::UnitTest::GetInstance()->current_test_info()->name())
      : run(std::string("LoadingWindows_") + name) {}

  // The windows come from the package's templates, which the sanitizer builds do not generate. The app starts
  // without its game manager: these tests raise the load and paint reports themselves, on a window they open, where
  // the game manager would open the start-up window and load at once (the start-up flow tests run that road).
  void SetUp() override {
    if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
    AppRootOptions options = run.Options();
    options.withGameManager = false;
    ASSERT_TRUE(run.Start(options));
    driver = std::make_unique<testing_support::UiTestDriver>(run);
    mgr = UIManager::Instance();
    ASSERT_NE(mgr, nullptr);
  }

  template <class W>
  W* Show(const char* className, LV_WindowParamPtr param = nullptr) {
    return dynamic_cast<W*>(mgr->ShowWindow(className, true, std::move(param)));
  }

  testing_support::AppRun run;
  std::unique_ptr<testing_support::UiTestDriver> driver;
  UIManager* mgr = nullptr;
};

}  // namespace loading_test
