/*
 * Runs the real app and checks the Explore and Activity tabs of its main window. SetUp starts the
 * app with a remote config file, waits for its data, then points the content hosts at a local
 * server that serves the mirror folder. Tests switch tabs with Select, which also waits out the
 * panel movement, and read or replace the saved activity list through Stored and Store. The
 * Activity tab builds its cards from that list when it is shown and keeps them afterwards. A
 * second fixture passes no config file, and its tests store their own lists.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/catalogue/DataManager.h"
#include "daily_story_events/tabs/DiscoveryWindow.h"
#include "daily_story_events/tabs/FaceBookActWindow.h"
#include "engine/net/reachability.h"
#include "home/discovery/DailyPicPage.h"
#include "home/windows/GameMainWindow.h"
#include "platform/url_opener.h"
#include "storage/LV_UrlDef.h"
#include "support/app_run.h"
#include "support/loopback_server.h"
#include "support/ui_test_driver.h"

namespace {

// Built from the source directory, so the file is found whatever the working directory is, unlike
// the relative asset and mirror paths below.
std::string ActivityConfigFile() {
  return std::string(BRIMVALE_SOURCE_DIR) + "/tests/data/remote_config_activity.json";
}

// The main window's Explore and Activity tabs in the real app, the content network served from the mirror.
class TabPanelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
    // The test's name is part of the run's name, which keeps the runs of different tests apart.
    run = std::make_unique<testing_support::AppRun>(std::string("Tabs_") +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    AppRootOptions options = run->Options();
    // The options have to be complete before Start, since the run receives them there.
    options.remoteConfigFile = RemoteConfig();
    ASSERT_TRUE(run->Start(options));
    ASSERT_TRUE(run->PumpUntilDataLoaded());
    // The server has to exist before SetContentHosts, because its host address is what gets
    // installed.
    server = std::make_unique<testsupport::LoopbackServer>(std::filesystem::absolute("./mirror").string());
    engine::net::SetReachability(engine::net::NetworkReachability::ViaLocalArea);
    ASSERT_TRUE(LV_UrlDef::SetContentHosts({server->Host()}));
    driver = std::make_unique<testing_support::UiTestDriver>(*run);
    ASSERT_TRUE(driver->WaitShown("GameMainWindow"));
    // Forgets addresses recorded during the start-up, so a test counts its own taps alone.
    platform::UrlOpener::Get().Reset();
  }
  // The content hosts are static and would outlive this test. GoogleTest calls TearDown after a
  // skip or a failed SetUp too, so this also runs when no host was set.
  void TearDown() override { LV_UrlDef::ResetContentHosts(); }
  // SetUp calls this after construction has finished, so a derived fixture's override takes
  // effect.
  virtual std::string RemoteConfig() const { return ActivityConfigFile(); }

  // False when there is no main window, when the change is refused, or when the panel is still
  // moving after 120 frames. Checking a tab before the movement ends could see it half shown.
  bool Select(GameMainPanelType type) {
    GameMainWindow* main = GameMainWindow::instance();
    if (!main || !main->ChangeSelectPanel(type, nullptr, true, false)) return false;
    return run->PumpUntil([] { return !GameMainWindow::isTweeningPanel; }, 120);
  }
  // The proxy has two functions of one name: without an argument it reads the saved list, with one
  // it replaces it.
  static std::shared_ptr<Remote_FaceBookActivityInfo> Stored() {
    return DataManager::Instance()->playerDataProxy()->FacebookActivityInfo();
  }
  static void Store(std::shared_ptr<Remote_FaceBookActivityInfo> info) {
    DataManager::Instance()->playerDataProxy()->FacebookActivityInfo(std::move(info));
  }
  static std::vector<std::string> CardTitles(const FaceBookActWindow& tab) {
    std::vector<std::string> out;
    // A card that no longer exists gives a marker and not a crash, so the list keeps its length
    // and the comparison shows which card is missing.
    for (const auto& h : tab.m_runtimePage) out.push_back(h.Get() ? h->m_titile->text() : "<gone>");
    return out;
  }
  // A null object counts as not shown, and an object under an inactive parent does too.
  static bool Shown(const engine::SceneObject* o) { return o && o->ActiveInHierarchy(); }
  void Frames(int n) {
    // The condition is never met, so the pump runs for its full limit of n frames.
    run->PumpUntil([] { return false; }, n);
  }

  // Members are destroyed in reverse order, so the driver, which is built on the run, goes before
  // it. Keep the run declared first.
  std::unique_ptr<testing_support::AppRun> run;
  std::unique_ptr<testsupport::LoopbackServer> server;
  std::unique_ptr<testing_support::UiTestDriver> driver;
};

TEST_F(TabPanelsTest, ExploreForwardsToTheDailyPicksPageAndLeavesTheOtherPagesAlone) {
  DiscoveryWindow* tab = DiscoveryWindow::instance.Get();
  ASSERT_NE(tab, nullptr) << "the main window initialised the tab";
  auto* page = tab->m_DailyPicPage.Get() ? tab->m_DailyPicPage->GetComponent<DailyPicPage>() : nullptr;
  ASSERT_NE(page, nullptr);
  // Checked before any tab is selected: the page must be set up ahead of its first show.
  EXPECT_TRUE(page->isInit);
  for (const auto* other :
       {&tab->m_Top100PicPage, &tab->m_Top100PicPage2, &tab->m_ArtistPage, &tab->m_ArtistSecondPage})
    EXPECT_FALSE(Shown(other->Get())) << "an uncalled page stays as the template has it";
  ASSERT_TRUE(Select(GameMainPanelType::Discovery));
  ASSERT_FALSE(page->paintedItems.empty());
  EXPECT_TRUE(run->PumpUntil([&] { return page->paintedBigItem->pic->texture() != nullptr; }, 600));
  // The grid spans the canvas once the window is placed, whenever the page was set up.
  auto* grid = page->dailyPicScrollRect->sceneObject()->GetComponent<engine::RectTransform>();
  EXPECT_NEAR(grid->size().x, 1080.f, 0.5f);
  ASSERT_TRUE(driver->Screenshot("./screenshots/daily_story_events/ExploreTab.png"));
}

TEST_F(TabPanelsTest, ActivityBuildsOneCardPerOpenEntryInListOrderOnce) {
  FaceBookActWindow* tab = FaceBookActWindow::instance.Get();
  ASSERT_NE(tab, nullptr);
  // The list has to be in the save before the tab is first shown, because that show builds the
  // cards.
  ASSERT_NE(Stored(), nullptr) << "the remote record reached the player save";
  ASSERT_TRUE(Select(GameMainPanelType::FaceBookAct));
  EXPECT_EQ(CardTitles(*tab), (std::vector<std::string>{"Garden week", "New colours", "Sea week"}));
  // Tests the template's own flag, so a hidden parent cannot make this pass.
  EXPECT_FALSE(tab->m_singleFaceBookPageTemplate->sceneObject()->ActiveSelf()) << "the template is put away";
  std::vector<bool> marks;
  // Marks are collected in card order, so they line up with the titles above: only "New colours"
  // carries one.
  for (const auto& c : tab->m_runtimePage) marks.push_back(Shown(c->newFlag.Get()));
  EXPECT_EQ(marks, (std::vector<bool>{false, true, false}));
  const engine::Transform* parent = tab->m_singleFaceBookPageTemplate->transform()->parent();
  for (size_t i = 0; i < tab->m_runtimePage.size(); ++i)
    EXPECT_EQ(tab->m_runtimePage[i]->transform()->parent(), parent);
  // The content appears once the card's picture has loaded, so this waits up to 600 frames for it.
  ASSERT_TRUE(run->PumpUntil([&] { return Shown(tab->m_runtimePage[0]->m_contentRoot.Get()); }, 600));
  ASSERT_TRUE(driver->Screenshot("./screenshots/daily_story_events/ActivityTab.png"));

  // A newer list later changes nothing for the rest of the run; a second show only reloads the pictures.
  auto newer = std::make_shared<Remote_FaceBookActivityInfo>();
  // The leading true marks the entry as open, so a tab that read this list again would show one
  // different card and fail the title check below.
  newer->activity_infos.push_back({true, "activity_closed_title", "", "activity_closed", "", true});
  Store(newer);
  const engine::SceneObject* first = tab->m_runtimePage[0]->sceneObject();
  // The tab has to be left first, so that selecting it again counts as a new show.
  ASSERT_TRUE(Select(GameMainPanelType::Gallery));
  tab->m_runtimePage[0]->m_contentRoot->SetActive(false);  // only a new load of its picture shows it again
  ASSERT_TRUE(Select(GameMainPanelType::FaceBookAct));
  EXPECT_EQ(CardTitles(*tab), (std::vector<std::string>{"Garden week", "New colours", "Sea week"}));
  EXPECT_EQ(tab->m_runtimePage[0]->sceneObject(), first) << "no card is made again";
  EXPECT_TRUE(run->PumpUntil([&] { return Shown(tab->m_runtimePage[0]->m_contentRoot.Get()); }, 600))
      << "the picture loads again";
  EXPECT_TRUE(Shown(tab->m_runtimePage[1]->newFlag.Get())) << "showing the tab leaves the new mark";
}

TEST_F(TabPanelsTest, ACardTapOpensOnlyAWebAddress) {
  FaceBookActWindow* tab = FaceBookActWindow::instance.Get();
  ASSERT_TRUE(Select(GameMainPanelType::FaceBookAct));
  ASSERT_EQ(tab->m_runtimePage.size(), 3u);
  const struct {
    const char* url;
    bool opened;
  } cases[] = {{"https://www.example.com/brimvale/a", true},
               {"http://www.example.com/b", true},
               {"", false},
               {"file:///etc/passwd", false},
               {"mailto:someone@example.com", false}};
  // One card serves all the cases with its address overwritten, so the address alone decides the
  // result.
  FaceBookSinglePage* card = tab->m_runtimePage[0].Get();
  for (const auto& c : cases) {
    // Cleared for each case, so the count below is 1 or 0 for this tap and does not add up over
    // the table.
    platform::UrlOpener::Get().Reset();
    card->jumpUrl = c.url;
    card->OnClickJump();
    EXPECT_EQ(platform::UrlOpener::Get().Opened().size(), c.opened ? 1u : 0u) << c.url;
  }
}

// Without a stored list the tab keeps its template card and tries again at the next show.
class TabPanelsWithoutListTest : public TabPanelsTest {
 protected:
  std::string RemoteConfig() const override { return {}; }
};

TEST_F(TabPanelsWithoutListTest, NoStoredListKeepsTheTemplateAndTheNextShowTriesAgain) {
  FaceBookActWindow* tab = FaceBookActWindow::instance.Get();
  ASSERT_NE(tab, nullptr);
  // Removes any list left in the save, so the first show has nothing to build from.
  Store(nullptr);
  ASSERT_TRUE(Select(GameMainPanelType::FaceBookAct));
  EXPECT_TRUE(tab->m_runtimePage.empty());
  // The tab must not remember a list here; an empty one kept by mistake would stop the next show
  // from building.
  EXPECT_EQ(tab->runtimeFacebookInfo, nullptr);
  EXPECT_TRUE(tab->m_singleFaceBookPageTemplate->sceneObject()->ActiveInHierarchy());
  ASSERT_TRUE(driver->Screenshot("./screenshots/daily_story_events/ActivityTabWithoutList.png"));
  auto later = std::make_shared<Remote_FaceBookActivityInfo>();
  later->activity_infos.push_back({true, "activity_sea_week_title", "", "activity_sea_week", "", false});
  // The leading false marks this entry as closed, so two entries give one card.
  later->activity_infos.push_back({false, "activity_closed_title", "", "activity_closed", "", false});
  Store(later);
  ASSERT_TRUE(Select(GameMainPanelType::Gallery));
  ASSERT_TRUE(Select(GameMainPanelType::FaceBookAct));
  EXPECT_EQ(CardTitles(*tab), (std::vector<std::string>{"Sea week"}));
}

TEST_F(TabPanelsWithoutListTest, AnUnsafePictureNameLoadsNothingAndKeepsTheSpinner) {
  FaceBookActWindow* tab = FaceBookActWindow::instance.Get();
  auto list = std::make_shared<Remote_FaceBookActivityInfo>();
  // The ordinary name comes last. Once its picture is up, the two before it have had their chance
  // to load as well, so finding them still on the spinner means more than checking too early.
  for (const char* name : {"../../etc/passwd", "a/b", "activity_sea_week"})
    list->activity_infos.push_back({true, "activity_sea_week_title", "", name, "", false});
  Store(list);
  // A tab that already holds a list ignores a newer one, so the held list is dropped to make the
  // next show use the one just stored.
  tab->runtimeFacebookInfo.reset();
  ASSERT_TRUE(Select(GameMainPanelType::FaceBookAct));
  ASSERT_EQ(tab->m_runtimePage.size(), 3u);
  ASSERT_TRUE(run->PumpUntil([&] { return Shown(tab->m_runtimePage[2]->m_contentRoot.Get()); }, 600));
  for (int i : {0, 1}) {
    EXPECT_TRUE(Shown(tab->m_runtimePage[static_cast<size_t>(i)]->m_loadingObj.Get())) << i;
    EXPECT_FALSE(Shown(tab->m_runtimePage[static_cast<size_t>(i)]->m_contentRoot.Get())) << i;
  }
  // Looks at what the server was really asked for: no request may carry a parent-folder step from
  // a picture name.
  for (const std::string& path : server->RequestLog()) EXPECT_EQ(path.find(".."), std::string::npos) << path;
}

}  // namespace
