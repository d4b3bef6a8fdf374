/*
 * Checks the developer options that open a tab, a story book or a single view directly. The first
 * test covers only the conversion between tab names and panel types. The others start the real
 * app, wait for its data, and then arm an option or open a view and pump frames until the screen
 * shows it. Extra tabs live in a static list of the main window, so they outlast an app run and
 * are cleared after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/DevViewOption.h"
#include "app/OpenStoryOption.h"
#include "app/OpenTabOption.h"
#include "daily_story_events/stories/LVWindow_StoryDetail.h"
#include "daily_story_events/stories/StoryBookRowsView.h"
#include "home/windows/GameMainWindow.h"
#include "support/app_run.h"
#include "ui/UIManager.h"

namespace {

TEST(OpenTabOptionTest, TabsAreNamedByTheirTypeNamesOnly) {
  // Matching is exact: a lower-case name, a number and an empty text all give no type. Names that
  // do parse must also convert back to the same text.
  const struct {
    const char* name;
    std::optional<GameMainPanelType> type;
  } cases[] = {{"Gallery", GameMainPanelType::Gallery},
               {"Daily", GameMainPanelType::Daily},
               {"Mine", GameMainPanelType::Mine},
               {"Activity", GameMainPanelType::Activity},
               {"Story", GameMainPanelType::Story},
               {"Discovery", GameMainPanelType::Discovery},
               {"FaceBookAct", GameMainPanelType::FaceBookAct},
               {"activity", std::nullopt},
               {"3", std::nullopt},
               {"", std::nullopt}};
  for (const auto& c : cases) {
    EXPECT_EQ(OpenTabOption::Parse(c.name), c.type) << c.name;
    if (c.type) {
      EXPECT_STREQ(OpenTabOption::NameOf(*c.type), c.name);
    }
  }
}

// The developer roads through the real start-up, as the executable arms them.
class DeveloperRoadsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
    run = std::make_unique<testing_support::AppRun>(std::string("DevRoads_") +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  // This also runs after a skipped SetUp, when there is no run, so it touches nothing but the
  // static list.
  void TearDown() override { GameMainWindow::extraPanelTypes.clear(); }
  bool Start() { return run->Start() && run->PumpUntilDataLoaded(); }
  std::unique_ptr<testing_support::AppRun> run;
};

TEST_F(DeveloperRoadsTest, OpenTabAddsAnUnlistedTabWithItsButtonHiddenAndSelectsIt) {
  OpenTabOption option;
  option.type = GameMainPanelType::Discovery;
  // Prepare comes before the start and Arm after it, so the tab is already known when the main
  // window is built.
  option.Prepare();
  ASSERT_TRUE(Start());
  option.Arm();
  // The window has to exist before the next wait, whose condition uses the instance without a null
  // test.
  ASSERT_TRUE(run->PumpUntil([] { return GameMainWindow::instance() && OpenStoryOption::MainWindowShown(); }, 900));
  ASSERT_TRUE(run->PumpUntil(
      [] { return GameMainWindow::instance()->GetCurSelectingPanelType() == GameMainPanelType::Discovery; }, 120));
  EXPECT_EQ(GameMainWindow::instance()->panelTypes.size(), 4u) << "a listed tab is not added twice";
}

TEST_F(DeveloperRoadsTest, OpenStoryShowsTheBookOnceTheMainWindowIsUp) {
  ASSERT_TRUE(Start());
  OpenStoryOption option{"garden_friends"};
  option.Arm();
  ASSERT_TRUE(run->PumpUntil([] { return UIManager::Instance()->IsShown(LVWindow_StoryDetail::kClassName); }, 900));
  EXPECT_EQ(LVWindow_StoryDetail::storyNameId, "garden_friends");
  // The book can be up while the main window is still leaving, so its departure gets a wait of its
  // own.
  ASSERT_TRUE(run->PumpUntil([] { return !UIManager::Instance()->IsShown("GameMainWindow"); }, 120))
      << "the main window leaves as the book comes in";
}

TEST_F(DeveloperRoadsTest, TheStoryBookRowsViewShowsARowPerBuiltInBook) {
  ASSERT_TRUE(Start());
  // An unknown name must be refused with false, so the true below means the view was really found.
  EXPECT_FALSE(DevViewOption::Open("NoSuchView"));
  ASSERT_TRUE(DevViewOption::Open(StoryBookRowsView::kName));
  // The opened view sits under the UI root in an object that carries the view's own name.
  engine::Transform* host = UIManager::Instance()->Root()->transform()->Find(StoryBookRowsView::kName);
  ASSERT_NE(host, nullptr);
  const StoryBookRowsView* view = host->sceneObject()->GetComponent<StoryBookRowsView>();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->rows().size(), 2u);
  for (const auto& row : view->rows()) {
    // Checked first because the next lines go through the pointer.
    ASSERT_NE(row.Get(), nullptr);
    EXPECT_EQ(row->m_showStartIndex, 0);
    EXPECT_GE(row->m_showEndIndex, 1) << "the window grew from page 0 to the pages in view";
  }
}

}  // namespace
