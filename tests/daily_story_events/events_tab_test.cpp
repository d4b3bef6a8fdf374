/*
 * Checks how the events tab fills its cards, marks unseen events as new, remembers the ones it has
 * shown and opens their links. The conversion between id lists and stored text is tested on its
 * own; the other cases run in a started app whose main window has been told beforehand to include
 * the tab. They hand made-up event lists to RefreshAll and then read the cards, the shown ids and
 * the new flag. The selected tab is part of the input, because it decides whether unseen events
 * raise that flag.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "daily_story_events/events/LV_EventsPanel.h"
#include "engine/core/destroy.h"
#include "engine/core/scene_object.h"
#include "framework/GamePrefs.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/HubEvent.h"
#include "home/windows/GameMainWindow.h"
#include "platform/url_opener.h"
#include "support/app_run.h"
#include "support/ui_test_driver.h"

namespace {

// Empty pieces are dropped, so reading and writing back tidies a text: "a,,b" is read as two ids
// and would be written as "a,b". An empty text means no ids, not one empty id.
TEST(EventsShownIdsTest, StoredTextsReadAsTheirNonEmptyPiecesAndWriteBackJoined) {
  const struct {
    const char* text;
    std::vector<std::string> ids;
  } cases[] = {{"", {}},       {"a", {"a"}}, {"a,,b", {"a", "b"}},
               {",a,", {"a"}}, {",,,", {}},  {"e1,e2,e3", {"e1", "e2", "e3"}}};
  for (const auto& c : cases) EXPECT_EQ(LV_EventsPanel::ParseShownIds(c.text), c.ids) << c.text;
  EXPECT_EQ(LV_EventsPanel::JoinShownIds({"e1", "e2", "e3"}), "e1,e2,e3") << "two commas, none at the end";
  EXPECT_EQ(LV_EventsPanel::JoinShownIds({}), "");
}

// Ids count from 1, so Events(3) is Events(2) plus one more event, which lets a case add a single
// unseen one. The link has three parts divided by bars, and the last is the address that a click
// opens.
std::shared_ptr<EventConfigData> Events(int n) {
  auto data = std::make_shared<EventConfigData>();
  for (int i = 0; i < n; ++i) {
    auto e = std::make_shared<EventConfig>();
    e->c_Eventid = "event_" + std::to_string(i + 1);
    e->c_title = "activity_sea_week_title";
    e->c_content = "activity_sea_week_text";
    e->c_title_pic_new = "event_pic_" + std::to_string(i + 1);
    e->c_link = "brimvale.page|brimvale|https://www.example.com/brimvale/event-" + std::to_string(i + 1);
    data->configs.push_back(e);
  }
  return data;
}

// The events tab in the real app, added to the tab list as the developer road adds it.
class EventsTabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
    // Has to be set before the app starts, because the main window sets up its tabs while starting
    // and the panel is looked up right after.
    GameMainWindow::extraPanelTypes = {GameMainPanelType::Activity};
    run = std::make_unique<testing_support::AppRun>(std::string("Events_") +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ASSERT_TRUE(run->Start());
    ASSERT_TRUE(run->PumpUntilDataLoaded());
    driver = std::make_unique<testing_support::UiTestDriver>(*run);
    ASSERT_TRUE(driver->WaitShown("GameMainWindow"));
    panel = LV_EventsPanel::instance.Get();
    ASSERT_NE(panel, nullptr) << "the main window set the tab up";
    // The opener is shared, so its record is emptied to leave only the addresses opened by the
    // test itself.
    platform::UrlOpener::Get().Reset();
  }
  // The list is static and outlives the run; left filled, it would add the tab to the main window
  // of tests that come later.
  void TearDown() override { GameMainWindow::extraPanelTypes.clear(); }
  // False means no main window, a refused change or a slide that did not end within 120 frames.
  // Waiting for the slide keeps later checks from running halfway between two tabs.
  bool Select(GameMainPanelType type) {
    GameMainWindow* main = GameMainWindow::instance();
    if (!main || !main->ChangeSelectPanel(type, nullptr, true, false)) return false;
    return run->PumpUntil([] { return !GameMainWindow::isTweeningPanel; }, 120);
  }
  // One entry for each card slot, with "-" for a missing or inactive card, so a test sees which
  // slot holds which event and not just which events are on view.
  std::vector<std::string> CardIds() const {
    std::vector<std::string> out;
    for (const auto& h : panel->items) out.push_back(h.Get() && h->sceneObject()->ActiveSelf() ? h->eventID : "-");
    return out;
  }
  static bool Shown(const engine::SceneObject* o) { return o && o->ActiveInHierarchy(); }

  std::unique_ptr<testing_support::AppRun> run;
  std::unique_ptr<testing_support::UiTestDriver> driver;
  LV_EventsPanel* panel = nullptr;
};

// The tab has four cards however many events there are: three events leave the last card inactive,
// five fill all four and leave one to be reached by scrolling.
TEST_F(EventsTabTest, FourSquareCardsShowNoneSomeOrScrollThroughMoreEvents) {
  ASSERT_EQ(panel->items.size(), 4u);
  const auto* first = panel->items[0]->sceneObject()->GetComponent<engine::RectTransform>();
  EXPECT_NEAR(first->size_delta().x, first->size_delta().y, 0.01f) << "the card template is made square";
  ASSERT_TRUE(Select(GameMainPanelType::Activity));
  EXPECT_TRUE(Shown(panel->noneDataObj.Get())) << "no event list: the placeholder";
  panel->RefreshAll(Events(3));
  EXPECT_FALSE(Shown(panel->noneDataObj.Get()));
  EXPECT_EQ(CardIds(), (std::vector<std::string>{"event_1", "event_2", "event_3", "-"}));
  panel->RefreshAll(Events(5));
  EXPECT_EQ(CardIds(), (std::vector<std::string>{"event_1", "event_2", "event_3", "event_4"}));
  // Scroll past the first card: it takes the fifth event.
  engine::RectTransform* content = panel->downSr->sr->content.Get();
  // One card and the gap after it: how far the content must move before the first card is out of
  // view.
  const float step = first->size_delta().y + LV_EventsPanel::kSpacing;
  // Moves 30 pixels a frame and ends up to 60 past that distance, so the list gets frames in which
  // to notice the card leaving and reuse it. The other three slots keep their events.
  for (float y = 0; y <= step + 60.f; y += 30.f) {
    content->set_anchored_position({content->anchored_position().x, y});
    run->PumpUntil([] { return false; }, 1);
  }
  EXPECT_EQ(CardIds(), (std::vector<std::string>{"event_5", "event_2", "event_3", "event_4"}));
  panel->RefreshAll(Events(0));
  EXPECT_TRUE(Shown(panel->noneDataObj.Get()));
  EXPECT_EQ(CardIds(), (std::vector<std::string>{"-", "-", "-", "-"}));
  EXPECT_EQ(panel->downSr->realTarCount, 0);
  ASSERT_TRUE(driver->Screenshot("./screenshots/daily_story_events/EventsTabPlaceholder.png"));
}

TEST_F(EventsTabTest, UnseenEventsMarkEveryCardNewAndTheShowRecordsThemForTheNextSave) {
  panel->hasShownEventIds = {"event_2"};
  panel->RefreshAll(Events(3));
  EXPECT_TRUE(panel->showNew) << "found after the fill: the cards take it at the next one";
  panel->SetItems();
  for (const auto& h : panel->items)
    if (h->sceneObject()->ActiveSelf()) {
      // The mark belongs to the whole list: event_2 has been shown before, yet its card is marked
      // as well because the others are unseen.
      EXPECT_TRUE(h->newObj->ActiveSelf()) << h->eventID;
    }
  panel->OnAfterShow();  // the tab finished showing with them (a real show reads the app's own event list)
  // New ids are added behind the known ones in list order, and event_2 is not entered twice.
  EXPECT_EQ(panel->hasShownEventIds, (std::vector<std::string>{"event_2", "event_1", "event_3"}));
  RaiseEvent(GameResponse::Data::onSaveGameDataCheckPoint);
  EXPECT_EQ(GamePrefs::GetString(LV_EventsPanel::kShownIdsKey), "event_2,event_1,event_3");
  // All three events are known by now, so this refresh finds nothing unseen; it just does not take
  // the flag back.
  panel->RefreshAll(Events(3));
  EXPECT_TRUE(panel->showNew) << "the flag is kept for the run";
}

// Since a refresh never clears showNew once it is set, both checks for false have to come before
// the one for true.
TEST_F(EventsTabTest, TheRedDotCheckWaitsWhileTheEventsTabIsTheSelectedOne) {
  panel->hasShownEventIds = {};
  ASSERT_TRUE(Select(GameMainPanelType::Activity));
  panel->RefreshAll(Events(2));
  EXPECT_FALSE(panel->showNew) << "the tab in view asks for no red dot";
  ASSERT_TRUE(Select(GameMainPanelType::Gallery));
  panel->hasShownEventIds = {"event_1", "event_2"};
  panel->RefreshAll(Events(2));
  EXPECT_FALSE(panel->showNew) << "every event seen";
  panel->RefreshAll(Events(3));
  EXPECT_TRUE(panel->showNew) << "an unseen event while another tab is selected";
}

TEST_F(EventsTabTest, TheCardAndThePlaceholderOpenOnlyWebAddresses) {
  ASSERT_TRUE(Select(GameMainPanelType::Activity));
  NewEventsItem_NoneDatas::OpenSocialPage();
  auto events = Events(2);
  // The link keeps its three parts and differs only in the kind of address, so a refusal can come
  // only from that.
  events->configs[1]->c_link = "brimvale.page|brimvale|file:///etc/passwd";
  panel->RefreshAll(events);
  panel->items[0]->clickBtn->on_click.Raise();
  panel->items[1]->clickBtn->on_click.Raise();
  // The list is compared as a whole, so it also proves that the second card's click added nothing.
  EXPECT_EQ(platform::UrlOpener::Get().Opened(),
            (std::vector<std::string>{"https://www.example.com/brimvale", "https://www.example.com/brimvale/event-1"}));
}

TEST_F(EventsTabTest, NoHandlerIsLeftOnceThePanelIsGone) {
  // Makes sure there was a handler to begin with; otherwise its absence later would prove nothing.
  ASSERT_TRUE(GameResponse::Common::onFBEventDataLoadFinish.HasHandlers());
  engine::Destroy(panel->sceneObject());
  run->PumpUntil([] { return false; }, 2);
  EXPECT_FALSE(GameResponse::Common::onFBEventDataLoadFinish.HasHandlers());
  // Nothing is expected of these calls except that they return: a handler left behind would run on
  // a panel that is gone.
  RaiseEvent(GameResponse::Common::onFBEventDataLoadFinish);
  RaiseEvent(GameResponse::Data::onSaveGameDataCheckPoint);
}

}  // namespace
