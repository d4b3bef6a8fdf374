/*
 * Drives the developer options for reward windows inside a real app run, each test starting its
 * own. SetUp pumps the app until its data is loaded, then hands the event agent a two-event list,
 * so the tests decide which events are known. A test arms an option or opens a view, pumps frames
 * until a log line or window state appears, and reads the result through the UIManager. When the
 * resource folder is missing the tests are skipped.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/DevViewOption.h"
#include "app/EventRewardOption.h"
#include "content/agents/LV_EventConfigAgent.h"
#include "content/catalogue/DynamicDataManager.h"
#include "daily_story_events/rewards/LV_WindowActivityReward.h"
#include "daily_story_events/rewards/Panel_ActivityReward.h"
#include "framework/hubs/GameResponse.h"
#include "engine/core/log.h"
#include "framework/hubs/HubEvent.h"
#include "support/app_run.h"
#include "support/ui_test_driver.h"
#include "ui/UIManager.h"

namespace {

// The event-reward and collection-notice developer roads through the real start-up, as the executable arms them,
// over an event list handed to the event agent as its load would.
class EventRewardRoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
    run = std::make_unique<testing_support::AppRun>(std::string("EventReward_") +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ASSERT_TRUE(run->Start());
    ASSERT_TRUE(run->PumpUntilDataLoaded());
    engine::SetLogKeepAll(true);  // as --verbose: the roads' own lines are information
    DynamicDataManager* runtime = DynamicDataManager::InstanceNotAutoCreate();
    ASSERT_NE(runtime, nullptr);
    auto list = std::make_shared<EventConfigData>();
    // sea_week has two pictures and news_only has none, which gives the tests one event that can
    // open a window and one that is known but cannot.
    for (const auto& [id, pics] : std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"sea_week", {"animal_lion_2", "food_apple_2"}}, {"news_only", {}}}) {
      auto e = std::make_shared<EventConfig>();
      e->c_Eventid = id;
      e->c_event_pic = pics;
      list->configs.push_back(e);
    }
    runtime->eventDataProxy()->OnDone(list, true);
  }
  UIManager* Windows() const { return UIManager::Instance(); }
  std::unique_ptr<testing_support::AppRun> run;
};

TEST_F(EventRewardRoadTest, AKnownEventWithPicturesOpensItsStackAndAnyOtherOnlyLogsWhy) {
  const struct {
    const char* id;
    bool opens;
    const char* logged;
  } cases[] = {{"sea_week", true, "--event-reward: handing event 'sea_week'"},
               {"news_only", false, "该活动没有奖励图片，EventID = news_only"},
               {"no_such_event", false, "活动奖励获取失败, msg EventID = no_such_event"}};
  // All cases share one app run, so a window left open by one case would spoil the next one's
  // IsShown check.
  for (const auto& c : cases) {
    EventRewardOption option;
    option.eventId = c.id;
    option.Arm();
    ASSERT_TRUE(run->PumpUntil([&] { return run->CountLines(c.logged) > 0; }, 300)) << c.id;
    // The predicate is never true, so this runs its full five frames; a window that opened just
    // after the log line would be seen by the check below.
    run->PumpUntil([] { return false; }, 5);
    EXPECT_EQ(Windows()->IsShown(Panel_ActivityReward::kClassName), c.opens) << c.id;
    if (c.opens) {
      auto* w = dynamic_cast<Panel_ActivityReward*>(Windows()->FindWindow(Panel_ActivityReward::kClassName));
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->_picItems.size(), 2u);
      // Hide is called only once the window's lock has lifted; without the hide, news_only would
      // find the panel still shown and fail.
      ASSERT_TRUE(run->PumpUntil([&] { return !w->IsLock(); }, 120));
      w->Hide(false);
    }
  }
}

TEST_F(EventRewardRoadTest, WithTheEventListAskedForTheRewardWaitsForThatListsLoad) {
  EventRewardOption option;
  option.eventId = "sea_week";
  option.afterEventList = true;
  option.Arm();
  // SetUp has already delivered the list, so these 60 frames show that the option waits for the
  // load-finished event and not for the data itself.
  run->PumpUntil([] { return false; }, 60);
  EXPECT_FALSE(Windows()->IsShown(Panel_ActivityReward::kClassName)) << "the list's load has not ended";
  RaiseEvent(GameResponse::Common::onFBEventDataLoadFinish);
  EXPECT_TRUE(run->PumpUntil([&] { return Windows()->IsShown(Panel_ActivityReward::kClassName); }, 60));
}

TEST_F(EventRewardRoadTest, TheFindNoticeViewShowsTheFirstCollectionItemAndItsConfirmLogsALine) {
  ASSERT_TRUE(DevViewOption::Known("FindNotice"));
  ASSERT_TRUE(DevViewOption::Open("FindNotice"));
  ASSERT_TRUE(Windows()->IsShown(LV_WindowActivityReward::kClassName));
  const LV_AWindow* w = Windows()->FindWindow(LV_WindowActivityReward::kClassName);
  ASSERT_TRUE(run->PumpUntil([&] { return !w->IsLock(); }, 120));
  testing_support::UiTestDriver driver(*run);
  ASSERT_TRUE(driver.Tap("LV_WindowActivityReward/bg/SureBtn"));
  ASSERT_TRUE(driver.WaitHidden(LV_WindowActivityReward::kClassName));
  run->PumpUntil([] { return false; }, 5);
  // Exactly one line is expected, so a single tap that confirmed twice would fail here too.
  EXPECT_EQ(run->CountLines("FindNotice: confirmed 'garden_friends_item_1'"), 1);
}

}  // namespace
