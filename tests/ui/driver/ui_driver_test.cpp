/*
 * Runs the UI test driver against the DriverScene fixture and checks what each step does to the
 * scene, how many frames it takes and how its failure text reads. Calls on `driver` are used where
 * a step should pass; `driver.driver()` returns the UiResult, whose message the failure cases
 * compare. Either way lastStepFrames() tells the cost of the latest step, so it has to be read
 * before the next one. Positions follow from the 1080x1920 canvas with its centre at (540, 960).
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "driver_scene.h"
#include "engine/core/destroy.h"
#include "engine/core/time.h"
#include "engine/render/render_stage.h"
#include "ui/driver/UiObjectPath.h"
#include "ui/window_test_support.h"

namespace {

using testing_support::UiTestDriver;

TEST_F(DriverScene, TapClicksTheButtonThroughTheEventSystem) {
  // "Canvas/OkBtn" skips "Panel": each name is searched depth first below the last.
  ASSERT_TRUE(driver.Tap("Canvas/OkBtn"));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(driver.lastStepFrames(), 2) << "press in one frame, release in the next";
  ASSERT_TRUE(driver.Tap("Canvas/Panel/OkBtn"));
  ASSERT_TRUE(driver.Tap("OkBtn"));
  EXPECT_EQ(clicks, 3);
  // A tap at a point lands on whatever is there: the button's centre in design pixels.
  ASSERT_TRUE(driver.TapAt({540, 960 + 300}));
  EXPECT_EQ(clicks, 4);
  // Nothing lies at this point: the slider covers y 460 to 660 and the button sits higher still. A
  // tap at a point has no target to miss, so the step passes and the click count stays the same.
  ASSERT_TRUE(driver.TapAt({540, 100}));
  EXPECT_EQ(clicks, 4);
}

TEST_F(DriverScene, TapOfACoveredObjectFailsAfterItsBoundWithoutAClick) {
  // The cover is 400x200 over a 300x120 button and comes after the panel among the canvas's
  // children, so it is hit first at the shared centre (540, 1260). The frame step places it before
  // the tap looks.
  engine::SceneObject* cover = Ui("Cover", {0, 300}, {400, 200}, canvasObj);
  cover->AddComponent<engine::Image>();
  world.StepFrame();
  const UiResult r = driver.driver().Tap("Canvas/OkBtn", 5);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.message.find("tap \"Canvas/OkBtn\": its centre (540, 1260) is covered by \"Cover\" (waited 5 frames)"),
            std::string::npos)
      << r.message;
  EXPECT_EQ(driver.lastStepFrames(), 5);
  EXPECT_EQ(clicks, 0);
  engine::Destroy(cover);
  world.StepFrame();
  EXPECT_TRUE(driver.Tap("Canvas/OkBtn"));
  EXPECT_EQ(clicks, 1);
}

TEST_F(DriverScene, TapWaitsForAnObjectThatBecomesActive) {
  hidden->AddComponent<engine::Button>()->on_click.Add([this] { clicks += 10; });
  // ActivateLater fires when its counter is 0, on its fifth Update. Add press and release and the
  // tap takes about 7 frames, which the bounds of 6 to 8 allow for.
  ActivateAfter(hidden, true, 4);
  ASSERT_TRUE(driver.Tap("Canvas/Hidden"));
  EXPECT_EQ(clicks, 10);
  EXPECT_GE(driver.lastStepFrames(), 6);
  EXPECT_LE(driver.lastStepFrames(), 8);
}

struct MissingCase {
  const char* path;
  const char* why;
};

TEST_F(DriverScene, AMissingObjectFailsAtOnceNamingTheMissingName) {
  const MissingCase cases[] = {
      {"Canvas/Nope", "no object \"Nope\" under \"Canvas\""},
      {"Nope/OkBtn", "no object \"Nope\" in the loaded scenes"},
      {"Canvas/Panel/Slider", "no object \"Slider\" under \"Canvas/Panel\""},
      {"Canvas/OkBtn/Panel", "no object \"Panel\" under \"Canvas/OkBtn\""},
      {"Canvas//OkBtn", "has an empty name"},
  };
  for (const MissingCase& c : cases) {
    for (const bool tap : {true, false}) {
      const UiResult r = tap ? driver.driver().Tap(c.path) : driver.driver().Find(c.path);
      EXPECT_FALSE(r.ok) << c.path;
      EXPECT_NE(r.message.find(c.why), std::string::npos) << r.message;
      EXPECT_EQ(r.message.rfind(tap ? "tap \"" : "find \"", 0), 0u) << r.message;
      // A name that does not exist is not waited for, unlike an inactive or covered object, so no
      // frame passes.
      EXPECT_EQ(driver.lastStepFrames(), 0) << c.path;
    }
  }
  EXPECT_EQ(clicks, 0);
}

// Lookup and acceptance are separate: FindUiObject returns the inactive object, Find refuses it at
// once and Tap spends its 3 frames before giving up.
TEST_F(DriverScene, AnInactiveObjectIsFoundButNeitherFindNorTapAcceptsIt) {
  EXPECT_EQ(FindUiObject("Canvas/Hidden").object.Get(), hidden);
  const UiResult find = driver.driver().Find("Canvas/Hidden");
  EXPECT_EQ(find.message, "find \"Canvas/Hidden\": \"Canvas/Hidden\" is not active");
  const UiResult tap = driver.driver().Tap("Canvas/Hidden", 3);
  EXPECT_EQ(tap.message, "tap \"Canvas/Hidden\": it is not active (waited 3 frames)");
  EXPECT_TRUE(driver.Find("Canvas/Slider"));
}

TEST_F(DriverScene, PathLookupTakesADirectChildBeforeADeeperOne) {
  // A deeper "OkBtn" in the slider, and a direct child of the canvas created later: the direct child wins.
  engine::SceneObject* deep = Ui("OkBtn", {0, 0}, {10, 10}, slider);
  engine::SceneObject* direct = Ui("OkBtn", {0, 0}, {10, 10}, canvasObj);
  EXPECT_EQ(FindUiObject("Canvas/OkBtn").object.Get(), direct);
  EXPECT_EQ(FindUiObject("Canvas/Slider/OkBtn").object.Get(), deep);
  // No frame runs between this and the next lookup, so the destroyed object has to drop out of the
  // search right away.
  engine::Destroy(direct);
  EXPECT_EQ(FindUiObject("Canvas/OkBtn").object.Get(), okBtn) << "the panel's comes before the slider's in child order";
}

TEST_F(DriverScene, DragFromAnObjectMovesOverItsFramesAndEndsWhereAsked) {
  ASSERT_TRUE(driver.DragBy(UiTarget::Path("Canvas/Slider"), {300, 0}, 6));
  EXPECT_EQ(driver.lastStepFrames(), 8) << "press, six moves, release";
  EXPECT_EQ(drags->begins, 1);
  EXPECT_EQ(drags->ends, 1);
  EXPECT_GE(drags->drags, 5);
  EXPECT_FLOAT_EQ(drags->press.x, 540.f);
  EXPECT_FLOAT_EQ(drags->last.x, 840.f);
  EXPECT_FLOAT_EQ(drags->last.y, 560.f);

  ASSERT_TRUE(driver.Drag(UiTarget::At({300, 560}), UiTarget::At({700, 600}), 3));
  EXPECT_EQ(drags->begins, 2);
  EXPECT_EQ(drags->ends, 2);
  EXPECT_FLOAT_EQ(drags->last.x, 700.f);
  EXPECT_FLOAT_EQ(drags->last.y, 600.f);
  // To an object: ends at its centre.
  ASSERT_TRUE(driver.Drag(UiTarget::Path("Canvas/Slider"), UiTarget::Path("Canvas/OkBtn")));
  EXPECT_FLOAT_EQ(drags->last.y, 1260.f);
  EXPECT_EQ(clicks, 0) << "a drag is no click";
}

TEST_F(DriverScene, BackPressesTheBackKeyOnce) {
  ASSERT_TRUE(driver.Back());
  EXPECT_EQ(driver.lastStepFrames(), 2);
  // Runs on for three frames so that a key that stayed down would be counted again by BackCounter.
  ASSERT_TRUE(driver.WaitFrames(3));
  EXPECT_EQ(backs->presses, 1);
  ASSERT_TRUE(driver.Back());
  EXPECT_EQ(backs->presses, 2);
}

TEST_F(DriverScene, WaitFramesStepsExactlyThatMany) {
  for (const int n : {0, 1, 7}) {
    const int64_t before = engine::Time::Frame();
    ASSERT_TRUE(driver.WaitFrames(n));
    EXPECT_EQ(engine::Time::Frame() - before, n);
    EXPECT_EQ(driver.lastStepFrames(), n);
  }
}

TEST_F(DriverScene, WaitShownAndHiddenFollowTheWindowAndFailAtTheirTimeOut) {
  // The window manager's shown registry answers: a window is shown from its show to its hide.
  ui_test::RegisterWindow<ui_test::Probe<40>>("LVWindow_Test");
  ShowAfter("LVWindow_Test", true, 10);
  ASSERT_TRUE(driver.WaitShown("LVWindow_Test", UiTimeout::Frames(30)));
  EXPECT_GE(driver.lastStepFrames(), 10);
  EXPECT_LE(driver.lastStepFrames(), 12);
  ASSERT_TRUE(driver.WaitShown("LVWindow_Test", UiTimeout::Frames(0))) << "shown already: no frame";
  EXPECT_EQ(driver.lastStepFrames(), 0);

  ShowAfter("LVWindow_Test", false, 5);
  // Gives up after 2 frames while the hide is still a few frames away; the delayed hide keeps
  // counting, so the second wait succeeds.
  const UiResult early = driver.driver().WaitHidden("LVWindow_Test", UiTimeout::Frames(2));
  EXPECT_EQ(early.message, "wait_hidden \"LVWindow_Test\": the window was not hidden within 2 frames");
  ASSERT_TRUE(driver.WaitHidden("LVWindow_Test", UiTimeout::Frames(30)));

  const UiResult never = driver.driver().WaitShown("LVWindow_Never", UiTimeout::Frames(12));
  EXPECT_EQ(never.message, "wait_shown \"LVWindow_Never\": the window was not shown within 12 frames");
  EXPECT_EQ(driver.lastStepFrames(), 12);
  // Seconds run on the app's unscaled clock: half a second is 30 frames of 1/60 s.
  const UiResult seconds = driver.driver().WaitShown("LVWindow_Never", UiTimeout::Seconds(0.5));
  EXPECT_FALSE(seconds.ok);
  EXPECT_NE(seconds.message.find("within 0.5 s"), std::string::npos) << seconds.message;
  EXPECT_GE(driver.lastStepFrames(), 29);
  EXPECT_LE(driver.lastStepFrames(), 31);
}

// The PNG's size from its header.
std::pair<int, int> PngSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // Holds the 8-byte signature, the first chunk's length and type, 4 bytes each, then width at 16
  // and height at 20. Unsigned bytes matter: the 0x80 in 1920 (07 80) would otherwise turn
  // negative when widened.
  unsigned char h[24] = {};
  in.read(reinterpret_cast<char*>(h), sizeof h);
  if (!in || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
  // PNG stores numbers with the high byte first: 00 00 04 38 gives 4 * 256 + 56 = 1080.
  auto be = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
  return {be(16), be(20)};
}

TEST_F(DriverScene, ScreenshotRendersOneFrameWhenRenderingIsOffAndMakesItsFolder) {
  ASSERT_FALSE(engine::RenderStage::enabled());
  const auto file = std::filesystem::path(world.DataDir()) / "shots" / "scene.png";
  ASSERT_TRUE(driver.Screenshot(file.string()));
  EXPECT_EQ(driver.lastStepFrames(), 1);
  EXPECT_EQ(PngSize(file), (std::pair<int, int>{1080, 1920}));
  EXPECT_FALSE(engine::RenderStage::enabled()) << "left as it was";

  world.ExpectLog(engine::LogType::Error, "screenshot failed");
  // Uses the image written above as if it were a folder, so the path cannot be created; this
  // relies on the first screenshot having succeeded.
  const auto blocked = std::filesystem::path(world.DataDir()) / "shots" / "scene.png" / "inside.png";
  const UiResult r = driver.driver().Screenshot(blocked.string());
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.message.rfind("screenshot \"" + blocked.string() + "\": cannot", 0), 0u) << r.message;
}

}  // namespace
