/*
 * Runs one table of event calls against two set-ups and compares event name, key order and values
 * with what the table expects. With the base manager each event is recorded as not sent under a
 * prefix; with the host manager the same event arrives at the host's analytics under its plain
 * name. The fixture sets the two day counts that close almost all events, and a shared check walks
 * the table for whichever service it is given.
 */
#include <functional>
#include <string>
#include <vector>

#include "ads_analytics/LVAndroid.h"
#include "ads_analytics/StatisticsHelper_New.h"
#include "ads_analytics/StatisticsSender.h"
#include "analytics_fixture.h"

namespace {

using H = StatisticsHelper_New;

// One row: a call and the event it should produce. The list of values may be shorter than the list
// of keys, because the two day counts at the end are checked on their own.
struct Case {
  const char* name;
  // Runs only when the row is checked, after the recorder has been cleared, and not while the
  // table is built.
  std::function<void()> send;
  const char* event;                // null: nothing is sent
  std::vector<std::string> keys;    // in order, the two day keys included when sent
  std::vector<std::string> values;  // of the keys before the days
};

// Builds the table anew for each caller. Member names are expected exactly as spelled in the
// enums, "clcik_event" and "daily_canlender" included, so renaming a member changes the text that
// is sent.
std::vector<Case> Cases() {
  const std::vector<std::string> days{"e_retention_days", "e_play_days"};
  // Takes the keys by value and appends the day keys to that copy: "e_action" becomes "e_action",
  // "e_retention_days", "e_play_days". The captured list is local, so this helper must not outlive
  // the function.
  auto with_days = [&](std::vector<std::string> keys) {
    keys.insert(keys.end(), days.begin(), days.end());
    return keys;
  };
  // Rows do not depend on each other, so their order is free. The first-open row is the only sent
  // event without day keys.
  return {
      {"first open, no days", [] { H::Send_AppFirstOpen(); }, "act_first_open", {"e_action"}, {"first_open"}},
      {"update",
       [] { H::Send_AppUpdate("1.0", "1.1"); },
       "act_update",
       with_days({"e_action", "e_source", "e_result"}),
       {"update", "1.0", "1.1"}},
      {"launch",
       [] { H::Send_AppLaunch(H::Source_AppLaunch::notification, 7); },
       "act_app_launch",
       with_days({"e_action", "e_source", "e_status"}),
       {"app_launch", "notification", "7"}},
      {"config load",
       [] { H::Send_ConfigLoad(H::Action_ConfigLoad::md5_load_success); },
       "act_config_load",
       with_days({"e_action"}),
       {"md5_load_success"}},
      {"picture enter",
       [] { H::Send_PictureEnter("p1", H::Action_PictureEnter::load_success, H::Status_PictureEnter::video); },
       "act_picture_enter",
       with_days({"e_action", "e_object", "e_status"}),
       {"load_success", "p1", "video"}},
      {"activity load",
       [] { H::Send_ActivityLoad(H::Action_ActivityLoad::failed); },
       "act_event_load",
       with_days({"e_action"}),
       {"failed"}},
      {"home, misspelt member",
       [] { H::Send_MainView_Event(H::Action_MainView::clcik_event); },
       "v_home",
       with_days({"e_action"}),
       {"clcik_event"}},
      {"gallery menu",
       [] { H::Send_MainView_PicMenuEvent("animal"); },
       "v_gallery",
       with_days({"e_action"}),
       {"click_animal"}},
      {"gallery menu, no class", [] { H::Send_MainView_PicMenuEvent(""); }, nullptr, {}, {}},
      {"banner",
       [] { H::Send_MainView_TopBannerEvent(H::Action_MainView_TopBanner::click, "b2"); },
       "v_banner",
       with_days({"e_action", "e_object"}),
       {"click", "b2"}},
      {"banner, no object",
       [] { H::Send_MainView_TopBannerEvent(H::Action_MainView_TopBanner::show, ""); },
       nullptr,
       {},
       {}},
      {"setting, None members left out",
       [] {
         // A None member removes its key altogether and does not send an empty text, so only the
         // action is left before the days.
         H::Send_SettingView_Event(H::Action_SettingView::show, H::Object_SettingView::None,
                                   H::Source_SettingView::None);
       },
       "d_setting",
       with_days({"e_action"}),
       {"show"}},
      {"setting, both given",
       [] {
         // The same call with both optional members given: each adds its key, the object before
         // the source.
         H::Send_SettingView_Event(H::Action_SettingView::turn_off, H::Object_SettingView::hide_number,
                                   H::Source_SettingView::daily);
       },
       "d_setting",
       with_days({"e_action", "e_object", "e_source"}),
       {"turn_off", "hide_number", "daily"}},
      {"paint view from a gallery",
       [] {
         // For the gallery source the class name is joined on with an underscore: "gallery" and
         // "animal" give "gallery_animal".
         H::Send_PaintView_Event(H::Action_PaintView::show, "p2", H::Status_PaintView::colored,
                                 H::Source_PaintView::gallery, "animal");
       },
       "v_coloring_page",
       with_days({"e_action", "e_object", "e_status", "e_source"}),
       {"show", "p2", "colored", "gallery_animal"}},
      {"paint view from books, no status",
       [] {
         // For this source the last argument has no effect, which the text "ignored" makes
         // visible. With no status, the object is followed directly by the source.
         H::Send_PaintView_Event(H::Action_PaintView::finish, "p3", H::Status_PaintView::None,
                                 H::Source_PaintView::daily_canlender, "ignored");
       },
       "v_coloring_page",
       with_days({"e_action", "e_object", "e_source"}),
       {"finish", "p3", "daily_canlender"}},
      {"hint",
       [] { H::Send_PaintView_HintEvent(H::Status_PaintView_Hint::ad_ready, "p4"); },
       "act_click_hint",
       with_days({"e_action", "e_status", "e_object"}),
       {"click", "ad_ready", "p4"}},
      {"hint popup",
       [] { H::Send_PaintView_PopupHintEvent(H::Action_PaintView_PopupHint::click); },
       "d_hint_popup",
       with_days({"e_action"}),
       {"click"}},
      {"bucket popup",
       [] { H::Send_PaintView_BucketEvent(H::Action_PaintView_Bucket::show); },
       "d_bucket_popup",
       with_days({"e_action"}),
       {"show"}},
      {"story detail",
       [] { H::Send_StoryBookView_Detail(H::Action_StoryBookView_Detail::click_back, "p5"); },
       "v_story_detail",
       with_days({"e_action", "e_object"}),
       {"click_back", "p5"}},
      {"bonus guide",
       [] { H::Send_BonusGuide(H::Action_BonusGuide::show); },
       "act_bonus_guide",
       with_days({"e_action"}),
       {"show"}},
      {"activity funnel",
       [] { H::SendActivityFunnel(H::Action_ActivityFunnel::click, "ev9"); },
       "act_event_funnel",
       with_days({"e_action", "e_object"}),
       {"click", "ev9"}},
  };
}

// Both tests need the same day counts and the same walk through the table; they differ only in the
// manager and in where the events arrive.
class NewSchemeTest : public AnalyticsTest {
 protected:
  // The day counts are static, so they are set after the reset. They differ from each other, 3 and
  // 2, so that swapped keys would be noticed.
  void SetUp() override {
    AnalyticsTest::SetUp();
    StatisticsSender::ResetForTests();
    StatisticsSender::mRetentionDays = 3;
    StatisticsSender::mPlayDays = 2;
  }
  // The sender goes back to its defaults first, so the counts 3 and 2 do not reach the tests that
  // follow.
  void TearDown() override {
    StatisticsSender::ResetForTests();
    AnalyticsTest::TearDown();
  }
  // Checks each row against one service. The prefix is put before the row's event name, so
  // "act_update" is looked for as "host_event:act_update" when the base manager is in use.
  void CheckAll(std::string_view service, const std::string& prefix) {
    for (const Case& c : Cases()) {
      // Adds the row's name to each failure message in this round; the loop would otherwise not
      // tell which row failed.
      SCOPED_TRACE(c.name);
      // Without this, events of earlier rows would add to the count expected for this one.
      platform::EventRecorder::Get().Clear();
      c.send();
      const auto events = platform::EventRecorder::Get().EventsOf(service);
      // Rows without an event name require silence. They are left early, since there is no event
      // to look into.
      if (!c.event) {
        EXPECT_TRUE(events.empty());
        continue;
      }
      // A failure here returns from the function and skips the remaining rows, which keeps the
      // index below from reading an empty list.
      ASSERT_EQ(events.size(), 1u);
      EXPECT_EQ(events[0].name, prefix + c.event);
      std::vector<std::string> keys;
      // Keys are gathered in the order the event holds them, so the comparison covers order as
      // well as presence. The hint event has its status before its object, the other way round
      // from the picture events.
      for (const auto& [key, value] : events[0].params.items()) keys.push_back(key);
      EXPECT_EQ(keys, c.keys);
      // Values are matched to keys by position and compared as text: the launch row passes the
      // number 7 and expects "7".
      for (size_t i = 0; i < c.values.size(); ++i) EXPECT_EQ(events[0].params[c.keys[i]], c.values[i]) << c.keys[i];
      // True when keys are left over after the values: the update row has 5 keys and 3 values. For
      // first open both counts are 1, so the day checks are skipped.
      if (keys.size() > c.values.size()) {
        // The dumped form shows the type too: a number gives 3, whereas text would give 3 in
        // quotes.
        EXPECT_EQ(events[0].params["e_retention_days"].dump(), "3");
        EXPECT_EQ(events[0].params["e_play_days"].dump(), "2");
      }
    }
  }
};

TEST_F(NewSchemeTest, TheBaseManagerRecordsEachEventAsNotSent) {
  // Nothing is installed in this test, so this call provides the base manager, which passes no
  // event on to the host.
  SDK::LV_SDKMgrr::Instance();
  CheckAll(platform::EventRecorder::kNotSent, "host_event:");
}

TEST_F(NewSchemeTest, TheHostManagerHandsEachEventToTheHostAnalytics) {
  // The host manager has to be installed and started before the first row runs, or its events
  // would not arrive at this service.
  SDK::LV_SDKMgrr::InstallOnNewObject<SDK::LVAndroid>()->InitSDKManager();
  CheckAll(platform::EventRecorder::kHostAnalytics, "");
}

}  // namespace
