#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/agents/LV_DailyConfigAgent.h"
#include "content/catalogue/DataManager.h"
#include "daily_story_events/daily/DailyCalendarCells.h"
#include "daily_story_events/daily/DailyScrollView.h"
#include "daily_story_events/daily/DailyScrollViewDevHost.h"
#include "daily_story_events/daily/DailyTabRoad.h"
#include "engine/canvas/canvas.h"
#include "engine/core/find.h"
#include "engine/io/preferences.h"
#include "framework/GameUtil.h"
#include "framework/hubs/UIAction.h"
#include "framework/hubs/UIBridge.h"
#include "daily_story_events/daily/LV_DailyPanel.h"
#include "daily_story_events/daily/LV_DailySImgs.h"
#include "daily_story_events/daily/Panel_dailyReward.h"
#include "engine/core/destroy.h"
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
    AppRootOptions options = run->Options();
    options.verbose = true;  // the cells' plain log lines are part of what is checked
    ASSERT_TRUE(run->Start(options));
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

TEST_F(DailyRevealTest, TheOlderCalendarCellsOpenTheirDaysPictureAndABlankDayDoesNothing) {
  std::vector<std::pair<std::string, PicViewType>> clicks;
  auto listen = UIBridge::onPictureItemClick.Connect([&](const std::shared_ptr<PictureItemClickArgs>& a) {
    clicks.emplace_back(a->picName, a->viewType);
    // Keep the flow controller from opening anything: these taps are only counted.
  });
  // A month of day buttons: two blanks before day 1, then one per day of the source's month.
  const engine::DateTime today = agent->NowTime().Date();
  const engine::DateTime first = engine::DateTime::Of(today.Year(), today.Month(), 1);
  engine::SceneObject* month = engine::SceneObject::Create("Month");
  std::vector<DaysPrafabs*> cells;
  for (int k = 0; k < 2 + 28; ++k) {
    engine::SceneObject* o = engine::SceneObject::Create("Day" + std::to_string(k), month->transform());
    auto* cell = o->AddComponent<DaysPrafabs>();
    cell->_dayText =
        engine::Handle<engine::Text>(engine::SceneObject::Create("Text", o->transform())->AddComponent<engine::Text>());
    if (k >= 2) {
      cell->dateTime = first.AddDays(k - 2);
      cell->_dayText.Get()->set_text(std::to_string(k - 1));
    }
    cells.push_back(cell);
  }
  run->ClearLines();
  EXPECT_FALSE(cells[0]->ClickDayBtn());
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(run->CountLines("天数====="), 0) << "a blank day logs nothing";
  const int todayCell = 2 + today.Day() - 1;
  if (todayCell < static_cast<int>(cells.size())) {
    EXPECT_TRUE(cells[static_cast<size_t>(todayCell)]->ClickDayBtn());
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].first, agent->GetDailyData(today.Year(), today.Month(), today.Day())->picNameID);
    EXPECT_EQ(clicks[0].second, PicViewType::Daily);
    EXPECT_EQ(run->CountLines("天数=====" + std::to_string(today.Day())), 1);
  }
  // A grid cell drops its tap while its spinner shows.
  clicks.clear();
  engine::SceneObject* o = engine::SceneObject::Create("DayItem");
  auto* item = o->AddComponent<DayItem>();
  item->_picName = "place_igloo";
  item->_loadingImg = engine::Handle<engine::Image>(
      engine::SceneObject::Create("Loading", o->transform())->AddComponent<engine::Image>());
  EXPECT_FALSE(item->OnClickItem());
  item->_loadingImg.Get()->sceneObject()->SetActive(false);
  EXPECT_TRUE(item->OnClickItem());
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].second, PicViewType::Daily);
  listen = {};
  engine::Destroy(month);
  engine::Destroy(o);
}

TEST_F(DailyRevealTest, TheOlderGridBuildsRowsNearTheScreenAndRaisesTheRedDotOnce) {
  std::vector<bool> redDots;
  auto dots = UIAction::isHaveDiffenerceDailyPic.Connect(
      [&](const std::shared_ptr<HaveDiffenerceDailyPicArgs>& a) { redDots.push_back(a->isHave); });
  engine::Canvas* canvas = GameUtil::GetUIRootCanvas();
  ASSERT_NE(canvas, nullptr);
  ASSERT_TRUE(ShowDailyScrollViewDevView(canvas->sceneObject()->transform()));
  DailyScrollView* view = nullptr;
  ASSERT_TRUE(run->PumpUntil(
      [&] {
        view = engine::FindFirstOfType<DailyScrollView>(true);
        return view && view->Layout() && view->sceneObject()->ActiveInHierarchy();
      },
      30))
      << "the host switches the holder back on after the view's first start";
  EXPECT_EQ(redDots, std::vector<bool>{true}) << "a new player has today's picture waiting";
  const DailyScrollLayout* layout = view->Layout();
  ASSERT_NE(layout, nullptr);
  EXPECT_GT(layout->RowCount(), DailyScrollView::initRowCount);
  // The first screen: the six rows built at start, two cells each, newest day first (yesterday).
  ASSERT_EQ(view->ShownRows().size(), static_cast<size_t>(DailyScrollView::initRowCount));
  const DayItem* first = view->ShownRows().begin()->second[0].Get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->timeText.Get()->text(), std::to_string(agent->NowTime().Date().AddDays(-1).Day()));
  // A scroll to the end and back: the rows with cells follow, and cells are reused rather than made anew.
  engine::RectTransform* content = view->_content.Get();
  const float end = content->size_delta().y - view->_viewRect.Get()->rect().height;
  for (float y : {end, end / 2, 0.f}) {
    content->set_anchored_position({0, y});
    view->OnScrollRectValueChange({0, 0});
    const float top = view->topViewHeight;
    for (const auto& [row, cells] : view->ShownRows()) {
      const float rowTop = top - view->RowY(row) - y;
      EXPECT_GT(rowTop, -(DailyScrollView::kSpareRows + 2) * view->_itemSize.y) << "row " << row << " at " << y;
      EXPECT_LT(rowTop, 1920 + (DailyScrollView::kSpareRows + 1) * view->_itemSize.y) << "row " << row << " at " << y;
    }
  }
  EXPECT_LE(view->ShownRows().size(),
            static_cast<size_t>(DailyScrollView::initRowCount + 2 * DailyScrollView::kSpareRows));
  // Switched off, the view records how many day cells it had.
  view->sceneObject()->SetActive(false);
  EXPECT_EQ(engine::Preferences::GetInt(DailyScrollView::kOldDailyPicCountKey), view->ItemTotalNum());
}

}  // namespace
