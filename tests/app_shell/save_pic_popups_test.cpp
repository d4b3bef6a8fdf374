/*
 * Opens the two save-picture popups in the started app, checks their state during and after the
 * opening, and closes each with both of its buttons. A shared template does the work, and its flag
 * tells whether the buttons fade in. The test first waits for the data to load and adds a backdrop
 * camera, since the template also takes a screenshot.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app_shell/windows/Panel_SavePicMessage.h"
#include "app_shell/windows/Panel_SavePicPolicyMessage.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "support/app_run.h"
#include "support/ui_test_driver.h"
#include "ui/UIManager.h"

namespace {

using testing_support::AppRun;
using testing_support::UiTestDriver;

// W is the window class expected behind className. A failed ASSERT leaves this function but not
// the calling test, so the other popup is still checked.
template <class W>
void CheckPopup(AppRun& run, const char* className, bool buttonsFade) {
  SCOPED_TRACE(className);
  UiTestDriver driver(run);
  UIManager* mgr = UIManager::Instance();
  ASSERT_NE(mgr, nullptr);
  auto* window = dynamic_cast<W*>(mgr->ShowWindow(className));
  ASSERT_NE(window, nullptr);
  // The bound fields are dereferenced from here on, so a missing one has to end the check now.
  ASSERT_TRUE(window->okBtn.Get() && window->closeBtn.Get() && window->okBtnAlhpa.Get() && window->windowRect.Get());
  EXPECT_GT(window->originalBGHeight, 0.f);
  // While the popup opens its buttons are hidden and cannot be tapped (the confirmation only).
  EXPECT_EQ(window->okBtn->interactable(), !buttonsFade);
  EXPECT_FLOAT_EQ(window->okBtnAlhpa->alpha, buttonsFade ? 0.f : 1.f);
  ASSERT_TRUE(driver.WaitShown(className));
  // Being shown is not the end of the opening: the extra frames let alpha and height reach the
  // final values checked below.
  ASSERT_TRUE(driver.WaitFrames(40));
  EXPECT_TRUE(window->okBtn->interactable());
  EXPECT_TRUE(window->closeBtn->interactable());
  EXPECT_FLOAT_EQ(window->closeBtnAlpha->alpha, 1.f);
  EXPECT_FLOAT_EQ(window->windowRect->rect().height, window->originalBGHeight);
  ASSERT_TRUE(driver.Screenshot(std::string("./screenshots/app_shell/") + className + ".png"));
  // Either button closes it.
  for (const char* button : {"okBtn", "closeBtn"}) {
    SCOPED_TRACE(button);
    // On the first turn the popup is still open from the checks above. The okBtn tap closes it, so
    // the second turn has to open it again for closeBtn.
    if (!mgr->IsShown(className)) {
      ASSERT_NE(mgr->ShowWindow(className), nullptr);
      ASSERT_TRUE(driver.WaitShown(className));
      ASSERT_TRUE(driver.WaitFrames(40));
    }
    ASSERT_TRUE(driver.Tap(std::string(className) + "/Root/Bg/" + button));
    ASSERT_TRUE(driver.WaitHidden(className));
    ASSERT_TRUE(driver.WaitFrames(40));
  }
}

TEST(SavePicPopupsTest, OpenFromTheirTemplatesAndClose) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  AppRun run{"SavePicPopups"};
  ASSERT_TRUE(run.Start());
  ASSERT_TRUE(run.PumpUntilDataLoaded());  // the start-up window has given way
  // The UI camera clears depth only: a white backdrop keeps each shot clean.
  engine::SceneObject* backdrop = engine::SceneObject::Create("Backdrop");
  auto* camera = backdrop->AddComponent<engine::Camera>();
  camera->depth = -1;
  camera->cullingMask = 0;
  camera->backgroundColor = engine::Color::White();
  CheckPopup<Panel_SavePicMessage>(run, "Panel_SavePicMessage", true);
  CheckPopup<Panel_SavePicPolicyMessage>(run, "Panel_SavePicPolicyMessage", false);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}

}  // namespace
