/*
 * Runs the desktop host's main loop without a window on a small canvas scene. Input comes from a
 * script file in the test world's data directory, and the results are the exit code, the button's
 * click count and a screenshot on disk. A script that can't be read must fail the run.
 */
#include "engine/window/desktop_host.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_scaler.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/image.h"
#include "engine/canvas/selectable.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_stage.h"
#include "support/test_world.h"

namespace engine {
namespace {

// The host's headless loop with a scripted tap on a button, then a screenshot of the last frame.
TEST(DesktopHostTest, ScriptedTapClicksAndTheLastFrameIsWritten) {
  testing_support::TestWorld world;
  SceneObject* root = SceneObject::Create("Canvas");
  EnsureRectTransform(root);
  root->AddComponent<Canvas>();
  root->AddComponent<CanvasScaler>();
  root->AddComponent<GraphicRaycaster>();
  SceneObject* b = SceneObject::Create("Button", root->transform());
  // 400 x 200 canvas units cover 200 x 100 pixels here, a scale of 0.5.
  EnsureRectTransform(b)->set_size_delta({400, 200});
  b->AddComponent<Image>()->set_color(Color(0.2f, 0.6f, 0.9f, 1.f));
  int clicks = 0;
  b->AddComponent<Button>()->on_click.Add([&] { ++clicks; });

  const std::string script = world.DataDir() + "/tap.jsonl";
  const std::string shot = world.DataDir() + "/last.png";
  // 540 x 960 screen: the button covers the centre (270, 480) +- (100, 50) pixels.
  std::ofstream(script) << "{\"frame\": 3, \"type\": \"down\", \"x\": 270, \"y\": 480}\n"
                           "{\"frame\": 4, \"type\": \"up\", \"x\": 272, \"y\": 481}\n";
  HostRunOptions o;
  o.headless = true;
  // The run must last beyond frame 4, where the pointer goes up; the click needs both events. The
  // small move between them must not cancel it.
  o.frames = 6;
  o.input_script = script;
  o.screenshot = shot;
  EXPECT_EQ(DesktopHost::Run(o), 0);
  RenderStage::SetEnabled(false);
  EXPECT_EQ(clicks, 1);
  ASSERT_TRUE(std::filesystem::exists(shot));
  EXPECT_GT(std::filesystem::file_size(shot), 100u);
}

TEST(DesktopHostTest, AnUnreadableScriptFailsTheRun) {
  testing_support::TestWorld world;
  // The error is part of the expected outcome, so it is announced before the run.
  world.ExpectLog(LogType::Error, "input script not readable");
  HostRunOptions o;
  o.headless = true;
  o.frames = 2;
  o.input_script = world.DataDir() + "/missing.jsonl";
  EXPECT_EQ(DesktopHost::Run(o), 1);
}

}  // namespace
}  // namespace engine
