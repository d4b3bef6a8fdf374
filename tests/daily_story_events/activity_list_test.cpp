/*
 * Checks the event list at two levels: plain functions for stored id lists and row recycling run
 * on tables of cases, and the whole app runs against a local server for the list itself. The app
 * tests share a fixture whose calls go in order: Start boots the app and waits for the event load,
 * Open shows the list and lets its first data pass run, then the test moves time on frame by
 * frame. Results are read from the list's own fields, the stored preferences, the static event
 * hubs, the log lines and the addresses handed to the URL opener.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/catalogue/DynamicDataHelper.h"
#include "content/configuration/EventConfig.h"
#include "daily_story_events/activity_list/ActivityIdLists.h"
#include "daily_story_events/activity_list/ActivityListDevHost.h"
#include "daily_story_events/activity_list/ActivityRowPlan.h"
#include "daily_story_events/activity_list/LV_Windowactivity.h"
#include "daily_story_events/activity_list/XinImgVelmo.h"
#include "daily_story_events/events/LV_EventsPanel.h"
#include "engine/canvas/canvas.h"
#include "engine/core/destroy.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/net/reachability.h"
#include "engine/render/render_target.h"
#include "framework/GamePrefs.h"
#include "framework/GameUtil.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/HubEvent.h"
#include "framework/hubs/UIAction.h"
#include "home/windows/GameMainWindow.h"
#include "platform/url_opener.h"
#include "storage/LV_UrlDef.h"
#include "support/app_run.h"
#include "support/loopback_server.h"
#include "support/ui_test_driver.h"

namespace {

// The id is the stem of the title, the picture name and the last part of the link, so a card's
// content can be traced back to its event.
std::shared_ptr<EventConfig> Event(const std::string& id) {
  auto e = std::make_shared<EventConfig>();
  e->c_Eventid = id;
  e->c_title = id + "_title";
  e->c_title_pic_new = id + "_pic";
  e->c_link = "brimvale.page|brimvale|https://www.example.com/brimvale/events/" + id;
  return e;
}

// Ids count from 1, so event "e9" belongs on row 9, at index 8 of the vector. With n at 0 the
// result is empty.
std::vector<std::shared_ptr<EventConfig>> Events(int n) {
  std::vector<std::shared_ptr<EventConfig>> out;
  for (int i = 1; i <= n; ++i) out.push_back(Event("e" + std::to_string(i)));
  return out;
}

using Ids = std::vector<std::string>;

// Reading is all or nothing: one element that is not a text drops the whole list, so ["e1", null]
// gives no ids rather than e1 alone. Duplicates are kept as stored.
TEST(ActivityIdListsTest, StoredListsReadAsJsonArraysOfTextsAndAnythingElseAsNone) {
  const struct {
    const char* text;
    Ids ids;
  } cases[] = {{"", {}},
               {"[]", {}},
               {R"(["e1","e2"])", {"e1", "e2"}},
               {R"(["e1","e1"])", {"e1", "e1"}},
               {"e1,e2", {}},
               {R"({"e1": 1})", {}},
               {"[1, 2]", {}},
               {R"(["e1", null])", {}},
               {"[\"e1\"", {}}};
  for (const auto& c : cases) EXPECT_EQ(activity_ids::Parse(activity_ids::kClickedKey, c.text), c.ids) << c.text;
  // The written form has no spaces and escapes quotes, and the next check reads such a text back
  // to the same ids.
  EXPECT_EQ(activity_ids::Write({"e1", "say \"hi\""}), R"(["e1","say \"hi\""])");
  EXPECT_EQ(activity_ids::Parse("k", activity_ids::Write({"a", "say \"hi\""})), (Ids{"a", "say \"hi\""}));
  // An empty list is stored as "[]", not as an empty text, though both read back as no ids.
  EXPECT_EQ(activity_ids::Write({}), "[]");
}

// New ids go to the end and stored ones keep their place: with e4 stored and five events, e3 and
// e5 are appended after it, giving e4, e3, e5. Stored ids that match no current event are not
// removed.
TEST(ActivityIdListsTest, EveryEventFromTheThirdOnCountsAsOpenedAndSeenIdsGrowOnce) {
  const struct {
    const char* name;
    int events;
    Ids stored;
    Ids opened;
  } cases[] = {
      {"five events, none stored", 5, {}, {"e3", "e4", "e5"}},
      {"one opened before", 5, {"e1"}, {"e1", "e3", "e4", "e5"}},
      {"a later event stored", 5, {"e4"}, {"e4", "e3", "e5"}},
      {"an id no longer listed stays", 3, {"gone"}, {"gone", "e3"}},
      {"two events stay new", 2, {}, {}},
      {"no events", 0, {"e1"}, {"e1"}},
  };
  for (const auto& c : cases) {
    // A copy, because the function extends the list it is given.
    Ids opened = c.stored;
    activity_ids::AddAllButFirstTwo(opened, Events(c.events));
    EXPECT_EQ(opened, c.opened) << c.name;
  }
  // The return value is the number of ids added. With e2 already present, four events add e1, e3
  // and e4, so 3.
  Ids seen{"e2"};
  EXPECT_EQ(activity_ids::AddUnseen(seen, Events(4)), 3);
  EXPECT_EQ(seen, (Ids{"e2", "e1", "e3", "e4"}));
  EXPECT_EQ(activity_ids::AddUnseen(seen, Events(4)), 0) << "a second pass finds nothing new";
}

// With t as the new top row, moving down releases t - 11 to t - 3 and visits t - 2 up to t + 5;
// moving up releases t + 7 to t + 10 and visits t + 6 down to t - 1. For t = 4 going down that is
// -7 to 1 released and 2 to 9 visited.
TEST(ActivityRowPlanTest, RowsBuiltAndGivenBackFollowTheScrollDirection) {
  using Rows = std::vector<int>;
  const struct {
    const char* name;
    int last, top, rows;
    // Released rows may lie outside the list, even below 1, so whoever applies the plan has to
    // ignore rows that were never made. Visited rows stay within 1 and the row count.
    Rows released, visited;
    // Set when a visited row falls outside the list and ends the walk. Going down to row 1 the
    // first candidate is -1, so nothing is visited at all. Going up, candidates below 1 are left
    // out without setting it: up to row 0 visits 6 to 1 and reports false.
    bool early;
  } cases[] = {
      {"the same top row", 3, 3, 20, {}, {}, false},
      {"down to row 1: t - 2 is below 1", 0, 1, 20, {-10, -9, -8, -7, -6, -5, -4, -3, -2}, {}, true},
      {"down to row 2: t - 2 is 0", 1, 2, 20, {-9, -8, -7, -6, -5, -4, -3, -2, -1}, {}, true},
      {"down to row 3", 0, 3, 20, {-8, -7, -6, -5, -4, -3, -2, -1, 0}, {1, 2, 3, 4, 5, 6, 7, 8}, false},
      {"down to row 4 gives row 1 back", 3, 4, 20, {-7, -6, -5, -4, -3, -2, -1, 0, 1}, {2, 3, 4, 5, 6, 7, 8, 9}, false},
      {"down near the end stops past the last row", 9, 10, 12, {-1, 0, 1, 2, 3, 4, 5, 6, 7}, {8, 9, 10, 11, 12}, true},
      {"up a row", 5, 4, 20, {11, 12, 13, 14}, {10, 9, 8, 7, 6, 5, 4, 3}, false},
      {"up to the top", 1, 0, 20, {7, 8, 9, 10}, {6, 5, 4, 3, 2, 1}, false},
      {"up with t + 6 past the last row", 10, 9, 14, {16, 17, 18, 19}, {}, true},
  };
  for (const auto& c : cases) {
    const ActivityRowPlan plan = PlanActivityRows(c.last, c.top, 5, 2, c.rows);
    EXPECT_EQ(plan.released, c.released) << c.name;
    EXPECT_EQ(plan.visited, c.visited) << c.name;
    EXPECT_EQ(plan.stoppedEarly, c.early) << c.name;
  }
}

// The activity list in the real app: the start-up with the event list switched on, the content network served from
// the mirror the build lays out (five visible events, highest order first), the list opened as the developer view
// opens it.
class ActivityListTest : public ::testing::Test {
 protected:
  // Declared in the order the list shows them, so the first two are the ones that stay new and the
  // last three count as opened on the first pass.
  static constexpr const char* kSpring = "event_spring_garden";
  static constexpr const char* kSea = "event_sea_friends";
  static constexpr const char* kClub = "event_colour_club";
  static constexpr const char* kOrchard = "event_orchard_day";
  static constexpr const char* kEvening = "event_quiet_evening";

  void SetUp() override {
    // A skip returns from SetUp with no server and no run, yet TearDown still follows, which is
    // why TearDown touches static state only.
    if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
    server = std::make_unique<testsupport::LoopbackServer>(std::filesystem::absolute("./mirror").string());
    ASSERT_TRUE(LV_UrlDef::SetContentHosts({server->Host()}));
    run = std::make_unique<testing_support::AppRun>(std::string("Activity_") +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override {
    // These are process-wide settings that would otherwise carry over into the next test.
    GameMainWindow::extraPanelTypes.clear();
    engine::SetLogKeepAll(false);
    LV_UrlDef::ResetContentHosts();
  }

  // Starts the app; `stored` are preference texts written before the start-up (key, text).
  void Start(const std::vector<std::pair<const char*, const char*>>& stored = {}, bool withEvents = true) {
    AppRootOptions options = run->Options();
    options.withEventList = withEvents;
    // A failed ASSERT in this helper leaves only the helper; the calling test goes on with its
    // next statement. The same holds for Open.
    ASSERT_TRUE(run->Start(options));
    engine::SetLogKeepAll(true);  // the lines counted here are warnings and notes
    engine::net::SetReachability(engine::net::NetworkReachability::ViaLocalArea);
    // Written once Start has returned but before the frames that load the data, so the stored
    // texts are in place when the list first reads them.
    for (const auto& [key, text] : stored) GamePrefs::SetString(key, text);
    loadFinished = 0;
    // Connected before any loading frame is pumped; connecting later could miss the end of the
    // load and leave the count at 0.
    connection = GameResponse::Common::onFBEventDataLoadFinish.Connect(
        [this](const std::shared_ptr<FBEventDataLoadFinishArgs>&) { ++loadFinished; });
    ASSERT_TRUE(run->PumpUntilDataLoaded());
    driver = std::make_unique<testing_support::UiTestDriver>(*run);
    ASSERT_TRUE(driver->WaitShown("GameMainWindow"));
    // The event list's load is awaited separately from the app's data, for at most 600 frames.
    // Without the event list there is no such end to wait for.
    if (withEvents) {
      ASSERT_TRUE(run->PumpUntil([this] { return loadFinished > 0; }, 600)) << "the event list's load ended";
    }
    // Forgets addresses opened during the start-up, so a test counts only those its own taps
    // cause.
    platform::UrlOpener::Get().Reset();
  }
  // The list as the developer view shows it, once its first start ran.
  void Open() {
    engine::Canvas* canvas = GameUtil::GetUIRootCanvas();
    ASSERT_NE(canvas, nullptr);
    list = ShowActivityListDevView(canvas->sceneObject()->transform());
    ASSERT_NE(list, nullptr);
    // Gives the list frames for its start and first data pass; the fields and preferences checked
    // by the tests are filled in by then.
    Frames(3);
    ASSERT_TRUE(list->sceneObject()->ActiveSelf()) << "the host showed the list again after its data pass";
  }
  void Frames(int n) {
    // The condition is never true, so the pump runs through its whole limit of n frames.
    run->PumpUntil([] { return false; }, n);
  }
  // Counts 60 frames to a second and rounds up, so a wait is not cut short: 3.75 s gives 225
  // frames.
  void Seconds(double s) { Frames(static_cast<int>(std::ceil(s * 60.0))); }
  // Per made row, the event id of each card ("-" for a hidden card).
  std::vector<std::string> RowIds() const {
    // Each entry also carries the row number, as in "1:event_spring_garden" or "6:-". The handle
    // is tested before use, so an empty one reads as a hidden card.
    std::vector<std::string> out;
    for (const auto& [row, cards] : list->_dictToShowingItem)
      for (const auto& h : cards)
        out.push_back(std::to_string(row) + ":" + (h.Get() && h->sceneObject()->ActiveSelf() ? h->envetId : "-"));
    return out;
  }
  // Null when the row is not currently made, which happens once scrolling has given it back. Just
  // the first card of the row is returned.
  ActivityItem* Card(int row) const {
    auto cards = list->RowCards(row);
    return cards.empty() ? nullptr : cards.front();
  }
  // Also false for a missing card or a missing mark, so a false result alone does not prove that a
  // card exists with its mark hidden.
  static bool NewShown(const ActivityItem* card) {
    return card && card->newImg.Get() && card->newImg->sceneObject()->ActiveSelf();
  }

  // Members are destroyed in reverse order: the connection and the driver, which refers to the
  // run, go before the run, and the server outlives the app that loads from it.
  std::unique_ptr<testsupport::LoopbackServer> server;
  std::unique_ptr<testing_support::AppRun> run;
  std::unique_ptr<testing_support::UiTestDriver> driver;
  engine::ScopedConnection connection;
  int loadFinished = 0;
  // Not owned. It dangles once a test destroys the list's object, until the next Open sets it
  // again.
  LV_Windowactivity* list = nullptr;
};

TEST_F(ActivityListTest, TheFirstPassListsTheEventsAndOnlyTheFirstTwoStayNew) {
  Start();
  EXPECT_EQ(loadFinished, 1);
  Open();
  EXPECT_EQ(list->_itemAllRowCount, 5) << "the draft is not visible";
  // Six rows are made for five events; the spare sixth is present with its card hidden.
  EXPECT_EQ(RowIds(), (std::vector<std::string>{"1:event_spring_garden", "2:event_sea_friends", "3:event_colour_club",
                                                "4:event_orchard_day", "5:event_quiet_evening", "6:-"}));
  EXPECT_EQ(activity_ids::Parse("", GamePrefs::GetString(activity_ids::kClickedKey)), (Ids{kClub, kOrchard, kEvening}));
  EXPECT_EQ(UIAction::clickedFbEventIds, (Ids{kClub, kOrchard, kEvening}));
  EXPECT_EQ(activity_ids::Parse("", GamePrefs::GetString(activity_ids::kOldKey)),
            (Ids{kSpring, kSea, kClub, kOrchard, kEvening}));
  // The default is the opposite of the expected value, so a key that was never written fails the
  // check. The -1 default for the old count below serves the same end.
  EXPECT_FALSE(GamePrefs::GetBool(activity_ids::kHadClickNewKey, true));
  const std::vector<bool> marks{NewShown(Card(1)), NewShown(Card(2)), NewShown(Card(3)), NewShown(Card(4)),
                                NewShown(Card(5))};
  EXPECT_EQ(marks, (std::vector<bool>{true, true, false, false, false}));
  EXPECT_EQ(GamePrefs::GetInt(activity_ids::kOldCountKey, -1), 5) << "the host announced the Activity position";
  ASSERT_TRUE(run->PumpUntil(
      [this] { return Card(1)->loadingImg.Get() && !Card(1)->loadingImg->sceneObject()->ActiveSelf(); }, 600))
      << "the event's picture arrived from the mirror";
  Seconds(3.3);  // mid-shine
  ASSERT_TRUE(driver->Screenshot("./screenshots/daily_story_events/ActivityList.png"));
}

TEST_F(ActivityListTest, StoredListsAreReadWrittenBackAndAnUnreadableOneCountsAsEmpty) {
  const struct {
    const char* name;
    const char* clicked;
    const char* old;
    Ids clickedAfter;
    bool newFound;
  } cases[] = {
      {"unreadable lists", "{oops", "e1,e2", {kClub, kOrchard, kEvening}, true},
      {"an opened first event, all seen",
       R"(["event_spring_garden"])",
       R"(["event_spring_garden","event_sea_friends","event_colour_club","event_orchard_day","event_quiet_evening"])",
       {kSpring, kClub, kOrchard, kEvening},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    run.reset();  // its log capture ends before the next one's begins
    // The suffix gives each case a run name of its own.
    run = std::make_unique<testing_support::AppRun>(std::string("ActivityStored_") + (c.newFound ? "a" : "b"));
    Start({{activity_ids::kClickedKey, c.clicked}, {activity_ids::kOldKey, c.old}});
    // Set by hand after the start so that a false afterwards must come from Open. When every event
    // was seen before, nothing new is found and the true stays.
    GamePrefs::SetBool(activity_ids::kHadClickNewKey, true);
    // Limits the count below to lines logged while the list opens.
    run->ClearLines();
    Open();
    EXPECT_EQ(activity_ids::Parse("", GamePrefs::GetString(activity_ids::kClickedKey)), c.clickedAfter);
    EXPECT_EQ(GamePrefs::GetBool(activity_ids::kHadClickNewKey, true), !c.newFound);
    const int unreadable = run->CountLines("is not a list of ids and counts as empty");
    if (c.newFound) {
      // A lower bound, since a list that is read more than once may be reported more than once.
      EXPECT_GE(unreadable, 2) << "a line for each unreadable list";
    } else {
      EXPECT_EQ(unreadable, 0);
    }
    // The first event is among the two left new, so its mark depends only on whether its id was
    // stored as opened.
    EXPECT_EQ(NewShown(Card(1)), c.newFound) << "an opened event carries no mark";
    run->Stop();
  }
}

TEST_F(ActivityListTest, ATapOpensTheLinkOnceAndTheGuardRefusesTapsWithinTwoSeconds) {
  Start();
  Open();
  int raised = 0;
  std::string raisedId;
  // Declared after the variables its handler captures by reference, so it disconnects before they
  // go out of scope.
  engine::ScopedConnection c =
      UIAction::OnClickFbActivityItem.Connect([&](const std::shared_ptr<ClickFbActivityItemArgs>& a) {
        ++raised;
        raisedId = a->eventId;
      });
  ActivityItem* first = Card(1);
  ASSERT_TRUE(NewShown(first));
  // The guard compares this field with game time, so setting it to now makes the next tap fall
  // within the 2 s.
  first->clickBtnTime = static_cast<float>(engine::Time::Game());  // as if tapped a moment ago
  first->enterBtn->on_click.Raise();
  EXPECT_TRUE(platform::UrlOpener::Get().Opened().empty()) << "within 2 s of the last tap";
  // Slightly more than the guard's 2 s, which puts the next tap clearly past the limit.
  Seconds(2.1);
  run->ClearLines();
  // Both taps fall in the same frame with no game time between them. The first is accepted and
  // restarts the guard, so one address, one log line and one raised event are expected from the
  // pair.
  first->enterBtn->on_click.Raise();
  first->enterBtn->on_click.Raise();  // at once again: refused
  EXPECT_EQ(platform::UrlOpener::Get().Opened(),
            (std::vector<std::string>{"https://www.example.com/brimvale/events/spring-garden"}));
  EXPECT_EQ(run->CountLines("do--something"), 1);
  EXPECT_FALSE(NewShown(first));
  // The tapped id is appended after the three stored by the first pass, so the order shows when it
  // was added.
  EXPECT_EQ(activity_ids::Parse("", GamePrefs::GetString(activity_ids::kClickedKey)),
            (Ids{kClub, kOrchard, kEvening, kSpring}));
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(raisedId, kSpring);
  Seconds(2.1);
  first->enterBtn->on_click.Raise();
  EXPECT_EQ(activity_ids::Parse("", GamePrefs::GetString(activity_ids::kClickedKey)),
            (Ids{kClub, kOrchard, kEvening, kSpring}))
      << "an opened id is added once";
  // A later tap opens the link again even though the id is already stored; just the stored list is
  // protected from duplicates.
  EXPECT_EQ(platform::UrlOpener::Get().Opened().size(), 2u);
}

TEST_F(ActivityListTest, ScrollingRecyclesRowsAsTheRowPlanSays) {
  Start();
  Open();
  std::vector<std::shared_ptr<EventConfig>> twenty = Events(20);
  // The row count is held apart from the event list, so both are replaced before the refresh;
  // otherwise the rows would still be laid out for five events.
  list->eventConfigList = twenty;
  list->_itemAllRowCount = 20;
  list->RefreshItemData();
  engine::RectTransform* content = list->_content.Get();
  const float P = list->_itemSize.y;
  // Half a row pitch, plus one pitch for each row, less 80 for each unit of the offset, which is 3
  // on this screen: 240 in all.
  EXPECT_NEAR(content->size_delta().y, P * 0.5f + P * 20.f - 80.f * 3.f, 0.5f);
  const auto rows = [this] {
    std::vector<int> out;
    for (const auto& [row, cards] : list->_dictToShowingItem) out.push_back(row);
    return out;
  };
  const auto scrollTo = [&](int top) {
    // Places the content half a pitch short of the row, so top 3 means an offset of 2.5 pitches,
    // which the list takes as row 3.
    content->set_anchored_position({content->anchored_position().x, P * static_cast<float>(top) - P * 0.5f});
    // Drops any leftover scroll speed, which could carry the content away from the set position
    // during the two frames.
    list->_scrollRect->stop_movement();
    Frames(2);
  };
  scrollTo(3);
  EXPECT_EQ(list->lastIndex, 3);
  EXPECT_EQ(rows(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  scrollTo(4);
  EXPECT_EQ(rows(), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9}));
  ASSERT_NE(Card(9), nullptr);
  EXPECT_EQ(Card(9)->envetId, "e9");
  EXPECT_EQ(Card(9)->_index, 8);
  const float y9 = Card(9)->sceneObject()->GetComponent<engine::RectTransform>()->anchored_position().y;
  EXPECT_NEAR(y9, -P * 9.f + list->heightOffset + 2.f * list->topOffset, 0.5f);
  EXPECT_TRUE(list->tempItemList.empty()) << "row 1's card went to row 9";
  scrollTo(3);
  // Going up to 3 releases 10 to 13 and visits 9 down to 2. None of the released rows exists and
  // all the visited ones do, so the set of rows is unchanged.
  EXPECT_EQ(rows(), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9})) << "up: row 10 was never made, row 2 is kept";
  EXPECT_EQ(list->lastIndex, 3);
  scrollTo(1);
  EXPECT_EQ(rows(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7})) << "up to row 1 gives rows 8 and 9 back and builds row 1";
  // Rows 8 and 9 put two cards in the pool and row 1 takes one of them, leaving one.
  EXPECT_EQ(list->tempItemList.size(), 1u);
  EXPECT_EQ(Card(1)->envetId, "e1");
}

TEST_F(ActivityListTest, TheShineSweepsEveryCycleAndStopsWhenTheMarkHides) {
  Start();
  Open();
  ActivityItem* card = Card(1);
  ASSERT_TRUE(NewShown(card));
  // Hiding and showing again restarts the cycle, so the times below count from the ShowNewImg call
  // and not from when the list opened.
  card->HideNewImg();
  EXPECT_FALSE(card->_thin->sceneObject()->ActiveSelf());
  EXPECT_FALSE(card->IsShining());
  card->ShowNewImg();
  const auto x = [](const engine::RectTransform* bar) { return bar->transform()->localPosition().x; };
  Seconds(2.6);
  EXPECT_FALSE(card->_thick->sceneObject()->ActiveSelf()) << "the bars wait 2.8 s";
  Seconds(0.5);  // 3.1 s: the sweep is under way
  EXPECT_TRUE(card->_thick->sceneObject()->ActiveSelf());
  EXPECT_GT(x(card->_thick.Get()), -80.f);
  EXPECT_LT(x(card->_thick.Get()), 110.f);
  EXPECT_LT(x(card->_thin.Get()), x(card->_thick.Get())) << "the thin bar follows";
  // Up to 3.85 s: both bars reach their ends, then the cycle starts again with the bars back on the left.
  float thickMax = -1000.f, thinMax = -1000.f;
  // Sampled on each frame because the bars jump back to the left when the cycle restarts; a single
  // later reading would miss the ends at 110 and 100.
  for (int i = 0; i < 50; ++i) {
    Frames(1);
    thickMax = std::max(thickMax, x(card->_thick.Get()));
    thinMax = std::max(thinMax, x(card->_thin.Get()));
  }
  EXPECT_NEAR(thickMax, 110.f, 1.f);
  EXPECT_NEAR(thinMax, 100.f, 1.f);
  EXPECT_NEAR(x(card->_thick.Get()), -80.f, 0.5f) << "waiting for the next sweep";
  Seconds(2.2);  // 6.9 s: the second sweep has started again from the left
  EXPECT_LT(x(card->_thick.Get()), 60.f);
  EXPECT_TRUE(card->IsShining());
  card->HideNewImg();
  const float stoppedAt = x(card->_thick.Get());
  Seconds(0.5);
  // Exact equality is intended: after the mark hides, the bar must not move at all in 30 frames.
  EXPECT_EQ(x(card->_thick.Get()), stoppedAt) << "stopped where it was";
  EXPECT_FALSE(card->newImg->sceneObject()->ActiveSelf());
  EXPECT_FALSE(card->_thick->sceneObject()->ActiveSelf());

  // The mark of its own: the same sweep on its own object.
  engine::SceneObject* mark = engine::SceneObject::Create("XinImg", list->sceneObject()->transform());
  engine::EnsureRectTransform(mark);
  auto* shine = mark->AddComponent<XinImgVelmo>();
  for (const char* name : {"Thin", "Thick"}) {
    engine::SceneObject* bar = engine::SceneObject::Create(name, mark->transform());
    (std::string(name) == "Thin" ? shine->_thin : shine->_thick) = engine::EnsureRectTransform(bar);
    bar->SetActive(false);
  }
  // Hidden first, so the later check that it is active proves that ShowNewImg switches on the
  // object itself.
  mark->SetActive(false);
  shine->ShowNewImg();
  ASSERT_NE(shine->_thin.Get(), nullptr);
  ASSERT_NE(shine->_thick.Get(), nullptr);
  EXPECT_TRUE(mark->ActiveSelf());
  // Late in the sweep but before the restart, so both bars are close to their right ends of 110
  // and 100.
  Seconds(3.75);
  EXPECT_TRUE(shine->_thick->sceneObject()->ActiveSelf());
  EXPECT_GT(x(shine->_thick.Get()), 100.f);
  EXPECT_GT(x(shine->_thin.Get()), 80.f);
  shine->HideNewImg();
  EXPECT_FALSE(mark->ActiveSelf());
  EXPECT_FALSE(shine->IsShining());
}

TEST_F(ActivityListTest, TheThemeTintsTheBackgroundAndAWideScreenMovesTheRows) {
  Start();
  // Reads the background colour before any theme is set here, as the expected value for the
  // default theme. The probe is removed through its parent, the host that the developer view puts
  // around it.
  const engine::Color original = [] {
    engine::Canvas* canvas = GameUtil::GetUIRootCanvas();
    LV_Windowactivity* probe = ShowActivityListDevView(canvas->sceneObject()->transform());
    const engine::Color c = probe ? probe->bgImg->color() : engine::Color{};
    if (probe) engine::Destroy(probe->sceneObject()->transform()->parent()->sceneObject());
    return c;
  }();
  Frames(2);
  // The last case has the wider shape, 1536 by 2048, a ratio of 0.75 against 0.5625 for the
  // others, and expects larger offsets with an untinted background.
  const struct {
    ActivityName theme;
    int screenW, screenH;
    engine::Color bg;
    int ipadOffset;
    float heightOffset;
  } cases[] = {
      {ActivityName::christmas, 1080, 1920, {221.f / 255.f, 228.f / 255.f, 241.f / 255.f, 1.f}, 3, 280.f},
      {ActivityName::christmas1, 1080, 1920, {236.f / 255.f, 224.f / 255.f, 232.f / 255.f, 1.f}, 3, 280.f},
      {ActivityName::_default, 1536, 2048, original, 5, 430.f},
  };
  // Theme and screen size are global and are put back at the end. The body therefore uses EXPECT
  // checks only, as an ASSERT would return before the restore.
  const auto theme = UIAction::activityClass;
  const int screenW = engine::ScreenTarget::width(), screenH = engine::ScreenTarget::height();
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.theme));
    // A fresh object for each case; changing the current one would alter the theme saved above,
    // which shares it.
    UIAction::activityClass = std::make_shared<ActivityClass>();
    UIAction::activityClass->activityName = c.theme;
    // Theme and size are both set before Open, because the list takes its tint and offsets from
    // them when it is built.
    engine::ScreenTarget::SetSize(c.screenW, c.screenH);
    Open();
    const engine::Color bg = list->bgImg->color();
    EXPECT_NEAR(bg.r, c.bg.r, 1e-4f);
    EXPECT_NEAR(bg.g, c.bg.g, 1e-4f);
    EXPECT_NEAR(bg.b, c.bg.b, 1e-4f);
    EXPECT_EQ(list->ipadOffset, c.ipadOffset);
    EXPECT_EQ(list->heightOffset, c.heightOffset);
    const float P = list->_itemSize.y;
    EXPECT_NEAR(list->_content->size_delta().y, P * 0.5f + P * 5.f - 80.f * static_cast<float>(c.ipadOffset), 0.5f);
    const float y1 = Card(1)->sceneObject()->GetComponent<engine::RectTransform>()->anchored_position().y;
    // The first row sits one pitch down, raised by the height offset and a fixed 160: 440 in all
    // on the narrow screen and 590 on the wide one.
    EXPECT_NEAR(y1, -P + c.heightOffset + 160.f, 0.5f);
    engine::Destroy(list->sceneObject()->transform()->parent()->sceneObject());
    Frames(2);
  }
  engine::ScreenTarget::SetSize(screenW, screenH);
  UIAction::activityClass = theme;
}

TEST_F(ActivityListTest, TheEventsTabTakesTheListWhenItsLoadEnds) {
  // Has to be set before Start, since the main window creates its panels during the start-up.
  GameMainWindow::extraPanelTypes = {GameMainPanelType::Activity};
  Start();
  GameMainWindow::extraPanelTypes.clear();
  LV_EventsPanel* tab = LV_EventsPanel::instance.Get();
  ASSERT_NE(tab, nullptr);
  std::vector<std::string> ids;
  // The tab has just four cards, so the fifth event, the quiet evening, has no place here although
  // the load delivered it.
  for (const auto& h : tab->items) ids.push_back(h.Get() && h->sceneObject()->ActiveSelf() ? h->eventID : "-");
  EXPECT_EQ(ids, (Ids{kSpring, kSea, kClub, kOrchard})) << "four cards over the five events";
  EXPECT_TRUE(tab->showNew) << "none seen yet";
  GameMainWindow* main = GameMainWindow::instance();
  ASSERT_TRUE(main && main->ChangeSelectPanel(GameMainPanelType::Activity, nullptr, true, false));
  // The panel change is animated; the wait is capped at 120 frames.
  ASSERT_TRUE(run->PumpUntil([] { return !GameMainWindow::isTweeningPanel; }, 120));
  Seconds(1.0);
  ASSERT_TRUE(driver->Screenshot("./screenshots/daily_story_events/EventsTabWithList.png"));
}

TEST_F(ActivityListTest, WithoutTheEventListNothingLoadsAndTheListStaysEmpty) {
  Start({}, false);
  // Leaves time for a load to show up, so the zero below means that none was started.
  Frames(30);
  EXPECT_EQ(loadFinished, 0);
  // Null rather than an empty list: no event data was ever set.
  EXPECT_EQ(DynamicDataHelper::GetAllEventConfig(), nullptr);
  engine::Canvas* canvas = GameUtil::GetUIRootCanvas();
  // Shown directly, because Open also checks that the list is visible again after a data pass, and
  // here there are no events to pass over.
  list = ShowActivityListDevView(canvas->sceneObject()->transform());
  ASSERT_NE(list, nullptr);
  Frames(3);
  EXPECT_EQ(list->_itemAllRowCount, 0);
  EXPECT_FALSE(UIAction::isActivityLoadFinish);
  for (int row = 1; row <= 6; ++row) {
    ASSERT_NE(Card(row), nullptr);
    EXPECT_FALSE(Card(row)->sceneObject()->ActiveSelf()) << row;
  }
  // With no events the opened list is not written at all, not even as "[]".
  EXPECT_FALSE(GamePrefs::HasKey(activity_ids::kClickedKey));
}

TEST_F(ActivityListTest, TheActivityTabAndTheDoubleTapReachTheListAndNoHandlerOutlivesIt) {
  Start();
  Open();
  const size_t before = UIAction::onClickBottomMenue.Count();
  // A value the list would not store with five events, so the next checks show which menu index
  // makes it write the count.
  GamePrefs::SetInt(activity_ids::kOldCountKey, 0);
  RaiseEvent(UIAction::onClickBottomMenue, [](ClickBottomMenueArgs& a) { a.munueIndex = 1; });
  EXPECT_EQ(GamePrefs::GetInt(activity_ids::kOldCountKey), 0) << "another tab";
  RaiseEvent(UIAction::onClickBottomMenue, [](ClickBottomMenueArgs& a) { a.munueIndex = 3; });
  EXPECT_EQ(GamePrefs::GetInt(activity_ids::kOldCountKey), 5);
  // Position 0 is the bottom and 1 the top, so the double tap has the full distance to undo.
  list->_scrollRect->set_vertical_normalized_position(0.f);
  RaiseEvent(UIAction::onBottomMenuDoubleClick,
             [](BottomMenuDoubleClickArgs& a) { a.menuType = BottomMainMenuType::Activity; });
  EXPECT_NEAR(list->_scrollRect->vertical_normalized_position(), 1.f, 0.01f) << "back at the top";
  // Destroys the list alone and leaves its host; the handler count must then drop by exactly one.
  engine::Destroy(list->sceneObject());
  Frames(2);
  EXPECT_EQ(UIAction::onClickBottomMenue.Count(), before - 1);
  // Nothing is checked after these two calls: they pass by returning, since a handler left
  // connected would run on the destroyed list.
  RaiseEvent(UIAction::onClickBottomMenue, [](ClickBottomMenueArgs& a) { a.munueIndex = 3; });
  RaiseEvent(UIAction::OnClickFbActivityItem, [](ClickFbActivityItemArgs& a) { a.eventId = "x"; });
}

}  // namespace
