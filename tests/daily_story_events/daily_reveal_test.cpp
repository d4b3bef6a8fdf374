#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/agents/LV_DailyConfigAgent.h"
#include "content/catalogue/DataManager.h"
#include "daily_story_events/daily/DailyTabRoad.h"
#include "daily_story_events/daily/LV_DailyPanel.h"
#include "daily_story_events/daily/LV_DailySImgs.h"
#include "daily_story_events/daily/Panel_dailyReward.h"
#include "engine/core/time.h"
#include "home/windows/GameMainWindow.h"
#include "support/app_run.h"
#include "support/ui_test_driver.h"
#include "ui/UIManager.h"

namespace {

using testing_support::AppRun;
using testing_support::UiTestDriver;

LV_DailyPanel* DailyTabOf(GameMainWindow* main) {
  for (const auto& p : main->panels)
    if (engine::RectTransform* rt = p.Get())
      if (auto* tab = dynamic_cast<LV_DailyPanel*>(IGameMainPanel::Of(rt->sceneObject()))) return tab;
  return nullptr;
}

// The whole app with the daily road on, as --open-tab Daily starts it: the daily agent made by the data manager,
// the tab built over it once the main window shows, then the Daily tab selected.
class DailyRevealTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
    DataManager::withDailyAgent = true;
    GameMainWindow::extraPanelTypes = {GameMainPanelType::Daily};
    run = std::make_unique<AppRun>(std::string("Daily_") +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ASSERT_TRUE(run->Start());
    ASSERT_TRUE(run->PumpUntilDataLoaded());
    driver = std::make_unique<UiTestDriver>(*run);
    ASSERT_NE(UIManager::Instance()->ShowWindow("GameMainWindow"), nullptr);
    ASSERT_TRUE(driver->WaitShown("GameMainWindow"));
    main = GameMainWindow::instance();
    tab = DailyTabOf(main);
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(DailyTabRoad::Start(tab));
    agent = DataManager::Instance()->dailyDataProxy();
    ASSERT_NE(agent, nullptr);
  }
  void TearDown() override {
    DailyTabRoad::Stop();
    driver.reset();
    run.reset();
    DataManager::withDailyAgent = false;
    GameMainWindow::extraPanelTypes.clear();
  }
  // Views of today's small rows in row order.
  std::vector<LV_DailySImgs*> TodayRows() const {
    std::vector<LV_DailySImgs*> out;
    for (const auto& row : tab->m_dailyPictureList->Rows())
      if (auto* v = dynamic_cast<LV_DailySImgs*>(row->m_dailyObjItem.Get())) out.push_back(v);
    return out;
  }
  std::unique_ptr<AppRun> run;
  std::unique_ptr<UiTestDriver> driver;
  GameMainWindow* main = nullptr;
  LV_DailyPanel* tab = nullptr;
  LV_DailyConfigAgent* agent = nullptr;
};

TEST_F(DailyRevealTest, OpeningTheBoxSlidesYesterdaysPicturesOnAndGrowsTodaysOutOfACircle) {
  ASSERT_FALSE(agent->m_haveGotReward) << "a new player has not collected today's picture";
  std::vector<std::string> events;
  auto e0 = tab->OnAnimationStep0.Connect([&] { events.push_back("step0"); });
  auto e1 = tab->OnAnimationStep1.Connect([&] { events.push_back("step1"); });
  auto e2 = tab->OnAnimationStep2.Connect([&] { events.push_back("step2"); });
  ASSERT_TRUE(main->ChangeSelectPanel(GameMainPanelType::Daily, nullptr, false, true));
  ASSERT_TRUE(driver->WaitShown("Panel_dailyReward"));
  // While the box covers it, the tab shows yesterday's list and today's is put away.
  EXPECT_TRUE(tab->m_preDailyPictureList->IsShown());
  EXPECT_FALSE(tab->m_dailyPictureList->IsShown());
  std::vector<engine::DateTime> days;
  std::vector<engine::Handle<engine::RectTransform>> slots;
  tab->m_preDailyPictureList->GetShowPicDatetimes(days, slots);
  ASSERT_GE(days.size(), 2u);
  const engine::DateTime today = agent->NowTime().Date();
  EXPECT_EQ(days[0], today.AddDays(-1));

  ASSERT_TRUE(driver->Tap("Panel_dailyReward/Root/Background"));
  EXPECT_EQ(events, std::vector<std::string>{"step0"});
  EXPECT_TRUE(agent->m_haveGotReward);
  EXPECT_EQ(agent->m_tomorrowTime, today.AddDays(1));
  // 0.28 s later every slid picture stands on its day's slot in today's layout.
  ASSERT_TRUE(driver->WaitHidden("Panel_dailyReward"));
  ASSERT_EQ(events, (std::vector<std::string>{"step0", "step1"}));
  EXPECT_TRUE(tab->m_dailyPictureList->IsShown());
  EXPECT_FALSE(tab->m_preDailyPictureList->IsShown());
  // Today's picture grows out of its circle over 1 s, then the mask switches off and the list shows on.
  std::vector<LV_DailySImgs*> rows = TodayRows();
  ASSERT_FALSE(rows.empty());
  LV_CornerRadius* corner = rows[0]->m_uiCornerRadius[0].Get();
  ASSERT_NE(corner, nullptr);
  EXPECT_TRUE(corner->mask_enable());
  run->PumpUntil([] { return false; }, 30);  // half a second
  EXPECT_GT(corner->mask_amount(), 0.2f);
  EXPECT_LT(corner->mask_amount(), 1.f);
  ASSERT_TRUE(run->PumpUntil([&] { return events.size() == 3; }, 60));
  EXPECT_FALSE(corner->mask_enable());
  EXPECT_TRUE(tab->m_calculateTimeSwitch) << "the countdown runs after the reveal";
  EXPECT_TRUE(rows[0]->m_newFlag.Get()->ActiveSelf()) << "today's unfinished picture wears the new badge";
}

}  // namespace
