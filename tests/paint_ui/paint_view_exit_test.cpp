#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/hubs/GameResponse.h"
#include "framework/hubs/UIBridge.h"
#include "support/app_run.h"
#include "support/ui_test_driver.h"
#include "ui/LV_AWindow.h"
#include "ui/LV_WindowParam.h"
#include "ui/UIManager.h"

namespace {

using testing_support::AppRun;
using testing_support::UiTestDriver;

struct ExitSeen {
  const char* when;
  PaintViewExitArgs::ExitReason reason;
  bool windowShown;
};

// The paint screen leaves by the before event, its hide and the after event, once, whichever way out it takes.
TEST(PaintViewExitTest, BackAndFinishLeaveOnceWithTheirReason) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  using Reason = PaintViewExitArgs::ExitReason;
  struct Case {
    const char* name;
    bool byFinish;
    Reason reason;
  } const cases[] = {{"back button", false, Reason::ClickBack}, {"all painted", true, Reason::PaintFinish}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppRun run{std::string("PaintViewExit_") + (c.byFinish ? "finish" : "back")};
    ASSERT_TRUE(run.Start());
    ASSERT_TRUE(run.PumpUntilDataLoaded());  // the start-up window has given way to the main window
    UiTestDriver driver(run);
    auto bag = std::make_shared<LV_WindowParam>();
    bag->Set(LV_WindowParam::KeyPicName, std::string("pic_a"));
    LV_AWindow* window = UIManager::Instance()->ShowWindow("Panel_PaintView_Third", true, bag);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(driver.WaitShown("Panel_PaintView_Third"));

    std::vector<ExitSeen> seen;
    auto before = UIBridge::onBeforePaintViewExit.Connect([&](const std::shared_ptr<PaintViewExitArgs>& a) {
      seen.push_back({"before", a->exitReason, window->IsShown()});
    });
    auto after = UIBridge::onAfterPaintViewExit.Connect([&](const std::shared_ptr<PaintViewExitArgs>& a) {
      seen.push_back({"after", a->exitReason, window->IsShown()});
    });
    if (c.byFinish) {
      // The finish panel comes with its own screen; until then the request for it is refused.
      RaiseEvent(GameResponse::Paint::onFinishAllPaint, [](FinishAllPaintArgs& a) { a.picNameID = "pic_a"; });
    } else {
      ASSERT_TRUE(driver.Tap("Panel_PaintView_Third/TopBar/BtnBack"));
    }
    ASSERT_TRUE(driver.WaitHidden("Panel_PaintView_Third"));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_STREQ(seen[0].when, "before");
    EXPECT_TRUE(seen[0].windowShown);
    EXPECT_STREQ(seen[1].when, "after");
    EXPECT_FALSE(seen[1].windowShown);
    for (const ExitSeen& s : seen) EXPECT_EQ(s.reason, c.reason);
    EXPECT_TRUE(driver.Back());  // hidden: the back key reaches another window, never this one again
    EXPECT_EQ(seen.size(), 2u);
  }
}

}  // namespace
