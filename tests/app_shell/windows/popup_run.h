#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_target.h"
#include "support/app_run.h"
#include "support/ui_test_driver.h"
#include "ui/UIManager.h"

// The real app started headless in a folder of its own, with the UI driver, for opening one popup at a time.
// Options may change the screen size and hand the host's server configuration (written as JSON beside the data).
class PopupRun {
 public:
  explicit PopupRun(const std::string& name) : run(name) {}

  AppRootOptions Options(const std::string& serverConfigJson = {}, int width = 0, int height = 0) {
    AppRootOptions o = run.Options();
    if (!serverConfigJson.empty()) {
      std::filesystem::create_directories(run.base());
      const std::filesystem::path file = run.base() / "server.json";
      std::ofstream(file) << serverConfigJson;
      o.serverConfigFile = file.string();
    }
    o.screenWidth = width;
    o.screenHeight = height;
    return o;
  }

  // Started, with the data load and (when one was given) the server configuration in.
  [[nodiscard]] ::testing::AssertionResult Start(const AppRootOptions& options) {
    if (!run.Start(options)) return ::testing::AssertionFailure() << "the app did not start";
    if (!run.PumpUntilDataLoaded()) return ::testing::AssertionFailure() << "the data never loaded";
    // The screen as the window would resize it (the headless start keeps its own size).
    if (options.screenWidth > 0 && options.screenHeight > 0) {
      engine::ScreenTarget::SetSize(options.screenWidth, options.screenHeight);
      run.PumpUntil([] { return false; }, 2);
    }
    // The UI camera draws over the scene; a camera behind it clears to white, so a shot never keeps old pixels.
    engine::SceneObject* backdrop = engine::SceneObject::Create("Backdrop");
    auto* camera = backdrop->AddComponent<engine::Camera>();
    camera->depth = -1;
    camera->cullingMask = 0;
    camera->backgroundColor = engine::Color::White();
    driver.emplace(run);
    return ::testing::AssertionSuccess();
  }

  // Opened by class and waited through its enter animation (a window is locked until then).
  template <class W>
  W* Open() {
    UIManager* mgr = UIManager::Instance();
    if (!mgr) return nullptr;
    W* w = mgr->ShowWindow<W>();
    if (!w || !driver->WaitShown(w->className()) || !driver->WaitFrames(40)) return nullptr;
    return w;
  }

  testing_support::AppRun run;
  std::optional<testing_support::UiTestDriver> driver;
};
