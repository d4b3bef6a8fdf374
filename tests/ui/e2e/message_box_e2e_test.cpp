#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/app_run.h"
#include "support/ui_test_driver.h"
#include "ui/LVWindow_MessageBox.h"
#include "ui/MessageBox.h"
#include "ui/UIManager.h"

namespace {

namespace fs = std::filesystem;

// The app started as the executable starts it, headless: a message box shown through its facade, OK tapped
// through the input and event systems, the click callback at once and the later one once the box has hidden.
TEST(MessageBoxE2e, TheStartedAppShowsTheBoxAndATapOnOkRunsItsCallbacks) {
  if (!fs::is_directory("./assets/resources/UI/Common")) GTEST_SKIP() << "the app package is not built here";
  testing_support::AppRun run("message-box-e2e");
  ASSERT_TRUE(run.Start());
  testing_support::UiTestDriver driver(run);

  int ok = 0, okLater = 0, no = 0;
  bool hidingWhenClicked = false;
  MessageBoxContent content;
  content.content = "Storage access is needed to download your picture!";
  content.onOkClick = [&] {
    ++ok;
    const auto* box = dynamic_cast<LVWindow_MessageBox*>(UIManager::Instance()->FindWindow("LVWindow_MessageBox"));
    hidingWhenClicked = box && box->IsLock() && !UIManager::Instance()->IsShown("LVWindow_MessageBox");
  };
  content.onOkClick_later = [&] { ++okLater; };
  content.onNoClick = [&] { ++no; };
  MessageBox::Show(content, true);

  ASSERT_TRUE(driver.WaitShown("LVWindow_MessageBox", UiTimeout::Frames(60)));
  ASSERT_TRUE(driver.WaitFrames(30));  // the pop-in is over: the box takes taps
  ASSERT_TRUE(driver.Tap("LVWindow_MessageBox/btn2_ok"));
  EXPECT_EQ(ok, 1);
  EXPECT_TRUE(hidingWhenClicked) << "the click callback runs while the exit animation starts";
  ASSERT_TRUE(driver.WaitHidden("LVWindow_MessageBox", UiTimeout::Frames(60)));
  ASSERT_TRUE(run.PumpUntil([&] { return okLater == 1; }, 120)) << "the later callback after the exit animation";
  EXPECT_EQ(no, 0);
  EXPECT_EQ(run.Errors(), std::vector<std::string>{});
}

std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The executable's own road: --open-window shows the box with a text from the command line and --ui-script taps
// its OK; the run ends with the box hidden.
TEST(MessageBoxE2e, TheExecutableOpensTheBoxFromTheCommandLineAndTheScriptClosesIt) {
  if (!fs::exists("./src/app/brimvale")) GTEST_SKIP() << "the executable is not built here";
  const fs::path dir = fs::temp_directory_path() / ("brimvale-message-box-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "script.jsonl") << "{\"step\": \"wait_shown\", \"window\": \"LVWindow_MessageBox\"}\n"
                                         "{\"step\": \"wait\", \"frames\": 30}\n"
                                         "{\"step\": \"tap\", \"path\": \"LVWindow_MessageBox/btn2_ok\"}\n"
                                         "{\"step\": \"wait_hidden\", \"window\": \"LVWindow_MessageBox\"}\n";
  const std::string cmd = "./src/app/brimvale --headless --net off --data-dir " + (dir / "data").string() +
                          " --open-window LVWindow_MessageBox --window-param 'contentData=Leave the painting?'" +
                          " --ui-script " + (dir / "script.jsonl").string() + " >" + (dir / "out.txt").string() +
                          " 2>" + (dir / "err.txt").string();
  const int st = std::system(cmd.c_str());
  const int code = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  EXPECT_EQ(code, 0) << Read(dir / "err.txt");
  EXPECT_NE(Read(dir / "out.txt").find("done: 4 steps"), std::string::npos) << Read(dir / "out.txt");
  fs::remove_all(dir);
}

}  // namespace
