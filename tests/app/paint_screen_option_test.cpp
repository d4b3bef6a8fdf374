// The developer flag --paint-screen: its names, the paint run's command line, and the flow opening the chosen
// screen with the bag of the live one.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/PaintRunOptions.h"
#include "app/PaintScreenOption.h"
#include "app_shell/UILogicController.h"
#include "framework/hubs/UIBridge.h"
#include "paint_ui/paint_screen_fixture.h"
#include "paint_ui/widgets/GameScrollViewItem.h"
#include "paint_ui/windows/PanelGame.h"
#include "support/app_run.h"
#include "support/ui_test_driver.h"
#include "ui/UIManager.h"

namespace {

// The names are matched exactly: "Game" with a capital and the class name "PanelGame" itself give
// no window.
TEST(PaintScreenOptionTest, EachNameNamesItsWindowClass) {
  struct Case {
    const char* name;
    std::optional<std::string> window;
  } const cases[] = {
      {"third", "Panel_PaintView_Third"},
      {"legacy", "Panel_PaintView"},
      {"game", "PanelGame"},
      {"Game", std::nullopt},
      {"", std::nullopt},
      {"PanelGame", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PaintScreenOption::WindowClassOf(c.name), c.window);
  }
  // The default must lead to the same window as "third", the name the parser fills in when the
  // flag is left out.
  EXPECT_EQ(PaintScreenOption::WindowClassOf(PaintScreenOption::kDefault), "Panel_PaintView_Third");
}

// The refused rows cover three separate faults: the flag without --through-screen, a name that is
// no screen, and the flag with no name after it.
TEST(PaintScreenOptionTest, ThePaintRunTakesTheScreenOnlyThroughTheScreen) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    std::string screen;
  } const cases[] = {
      {{"pic", "--through-screen", "--paint-screen", "game"}, true, "game"},
      {{"pic", "--through-screen", "--paint-screen", "legacy"}, true, "legacy"},
      {{"pic", "--through-screen"}, true, "third"},
      {{"pic", "--paint-screen", "game"}, false, ""},
      {{"pic", "--through-screen", "--paint-screen", "paper"}, false, ""},
      {{"pic", "--through-screen", "--paint-screen"}, false, ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words = {"brimvale", "paint"};
    words.insert(words.end(), c.args.begin(), c.args.end());
    // These pointers lead into the strings of words, so words must be complete before this point
    // and outlive the call; adding to it later could move the strings and leave the pointers
    // dangling.
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    SCOPED_TRACE(words.back());
    const paint_run::ParseResult r = paint_run::ParseOptions(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(r.ok(), c.ok) << r.error;
    // Options are compared only after a successful parse, so the empty screen in the refused rows
    // is not checked.
    if (r.ok()) {
      EXPECT_EQ(r.options.paintScreen, c.screen);
    }
  }
}

// The picture-ready request, as the paint engine's load raises it, on a fixture picture.
void RaisePictureReady(const std::shared_ptr<paint_screen_test::FixturePicture>& picture) {
  RaiseEvent(UIBridge::onLoadPaintPictureFinished, [&](LoadPaintPictureFinishedArgs& a) {
    a.picName = "pic_fixture";
    a.runtimeData = picture;
  });
}

// Follows the choice all the way: the name gives a window class, the start options carry it to the
// flow controller, and the ready picture makes the controller open that window.
TEST(PaintScreenOptionTest, WithTheGameScreenAReadyPictureOpensTheGameHud) {
  if (!paint_screen_test::HavePackage()) GTEST_SKIP() << "the app package is not built here";
  testing_support::AppRun run("PaintScreenOption_game");
  AppRootOptions options = run.Options();
  options.paintWindow = *PaintScreenOption::WindowClassOf("game");
  ASSERT_TRUE(run.Start(options));
  ASSERT_TRUE(run.PumpUntilDataLoaded());
  EXPECT_EQ(UILogicController::PaintWindow(), "PanelGame");
  // Three entries here are why three colour items are expected on the screen below.
  auto picture = std::make_shared<paint_screen_test::FixturePicture>(std::vector<int>{2, 1, 3});
  RaisePictureReady(picture);
  testing_support::UiTestDriver driver(run);
  ASSERT_TRUE(driver.WaitShown("PanelGame"));
  // The cast gives null when the window is missing or is of another type under the same name, so
  // the check after it must come before any use of hud.
  auto* hud = dynamic_cast<PanelGame*>(UIManager::Instance()->FindWindow("PanelGame"));
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->picName(), "pic_fixture");
  EXPECT_EQ(hud->items().size(), 3u) << "the picture's colours, from the same bag";
  EXPECT_FALSE(UIManager::Instance()->IsShown("Panel_PaintView_Third"));
  EXPECT_FALSE(UIManager::Instance()->IsShown("GameMainWindow")) << "the rest of the road is the live screen's";
}

TEST(PaintScreenOptionTest, TheLegacyScreenIsAskedForByName) {
  if (!paint_screen_test::HavePackage()) GTEST_SKIP() << "the app package is not built here";
  testing_support::AppRun run("PaintScreenOption_legacy");
  AppRootOptions options = run.Options();
  options.paintWindow = *PaintScreenOption::WindowClassOf("legacy");
  ASSERT_TRUE(run.Start(options));
  ASSERT_TRUE(run.PumpUntilDataLoaded());
  // Drops the lines of the start-up, so a mention of the window counted below can only come from
  // the request that follows.
  run.ClearLines();
  RaisePictureReady(std::make_shared<paint_screen_test::FixturePicture>(std::vector<int>{1, 1}));
  ASSERT_TRUE(run.PumpUntil([] { return true; }, 5));
  UIManager* windows = UIManager::Instance();
  // The window is another family's: shown when its class is registered, else the manager names what it was asked.
  EXPECT_TRUE(windows->IsShown("Panel_PaintView") || run.CountLines("'Panel_PaintView'") > 0);
  EXPECT_FALSE(windows->IsShown("Panel_PaintView_Third"));
  EXPECT_FALSE(windows->IsShown("PanelGame"));
}

TEST(PaintScreenOptionTest, EachStartTakesItsOwnScreen) {
  if (!paint_screen_test::HavePackage()) GTEST_SKIP() << "the app package is not built here";
  {
    testing_support::AppRun run("PaintScreenOption_first");
    AppRootOptions options = run.Options();
    options.paintWindow = "PanelGame";
    ASSERT_TRUE(run.Start(options));
    EXPECT_EQ(UILogicController::PaintWindow(), "PanelGame");
  }
  testing_support::AppRun run("PaintScreenOption_second");
  // Started without a chosen screen, so a choice left over from the first app would show up as
  // "PanelGame" below.
  ASSERT_TRUE(run.Start());
  EXPECT_EQ(UILogicController::PaintWindow(), "Panel_PaintView_Third") << "not the last start's";
}

}  // namespace
