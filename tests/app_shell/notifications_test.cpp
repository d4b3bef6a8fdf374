/*
 * Follows the daily reminder from its planning to the start of the app by a tap on it. Pausing the
 * engine makes NotificationMgr plan a reminder and resuming cancels it; the tests read the outcome
 * from LocalNotifications, which is shared by the process and therefore reset around the tests
 * that plan. RedPointMgr supplies the titles and decodes their emoji. The last two tests run the
 * whole app, skip themselves when its package is not on disk, and tell a push start from an
 * ordinary one.
 */
#include "app_shell/NotificationMgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "ads_analytics/LV_SDKMgrr.h"
#include "app_shell/PushManager.h"
#include "app_shell/RedPointMgr.h"
#include "engine/core/engine.h"
#include "platform/event_recorder.h"
#include "platform/local_notifications.h"
#include "support/app_run.h"
#include "support/test_world.h"

namespace {

using engine::DateTime;
using platform::LocalNotifications;

// The rule is today's date plus two, at 10:00, whatever the time of day. One second around
// midnight therefore moves the result by a day: 31 December 23:59:59 gives 2 January, 1 January
// 00:00:00 gives 3 January. The wait ranges from just over 34 hours to 58 hours.
TEST(NotificationTimes, TenOClockTwoCalendarDaysAheadAcrossMonthAndYearEnds) {
  struct Case {
    DateTime now, fire;
  };
  for (const Case& c : {
           Case{DateTime::Of(2026, 1, 30, 15, 20), DateTime::Of(2026, 2, 1, 10)},
           Case{DateTime::Of(2026, 12, 30, 8), DateTime::Of(2027, 1, 1, 10)},
           Case{DateTime::Of(2026, 12, 31, 23, 59, 59), DateTime::Of(2027, 1, 2, 10)},
           Case{DateTime::Of(2027, 1, 1, 0, 0, 0), DateTime::Of(2027, 1, 3, 10)},
           Case{DateTime::Of(2028, 2, 28, 11), DateTime::Of(2028, 3, 1, 10)},  // a leap year's 29 February
           Case{DateTime::Of(2027, 2, 28, 11), DateTime::Of(2027, 3, 2, 10)},
       }) {
    SCOPED_TRACE(c.now.ToString());
    EXPECT_EQ(NotificationMgr::DailyFireTime(c.now), c.fire);
  }
}

// As a member, the world is built before SetUp and destroyed after TearDown, so both resets run
// while it exists.
class NotificationMgrTest : public ::testing::Test {
 protected:
  void SetUp() override { LocalNotifications::Get().Reset(); }
  void TearDown() override { LocalNotifications::Get().Reset(); }
  testing_support::TestWorld world_;
};

// The device's clock is in UTC; the fire time is in the player's local time (here 8 hours east, already on
// the last day of the year).
TEST_F(NotificationMgrTest, GoingAwayPlansTheDailyReminderInLocalTimeAndComingBackCancelsIt) {
  // 22:30 UTC on 30 December is 06:30 on 31 December for the player, so two days ahead is 2
  // January. Counting from the UTC date would give 1 January.
  world_.SetDeviceUtcMs(DateTime::Of(2026, 12, 30, 22, 30).ToUnixMs());
  world_.SetZone(engine::TimeZone::Fixed(8 * 3600, "+08:00"));
  // The manager must exist before the pause, since it does the planning when the pause arrives.
  // Creating it plans nothing by itself.
  NotificationMgr* mgr = NotificationMgr::Instance();
  ASSERT_NE(mgr, nullptr);
  EXPECT_TRUE(LocalNotifications::Get().Scheduled().empty());

  engine::Engine::SendPause(true);
  std::vector<platform::LocalNotification> planned = LocalNotifications::Get().Scheduled();
  // Fatal on purpose, because the checks below index the first entry.
  ASSERT_EQ(planned.size(), 1u);
  EXPECT_EQ(planned[0].channel, "dailyPushID1");
  EXPECT_EQ(planned[0].fireLocal, DateTime::Of(2027, 1, 2, 10));
  // After the first firing the reminder repeats daily, for a player who stays away.
  EXPECT_EQ(planned[0].repeatSeconds, 24 * 3600);
  EXPECT_EQ(planned[0].intent, R"({"title": "Notification 1", "data": "200"})");
  EXPECT_EQ(planned[0].smallIcon, "small");
  EXPECT_EQ(planned[0].largeIcon, "large");
  // Without shared comments: the second title, after the same emoji twice.
  EXPECT_NE(planned[0].title.find(RedPointMgr::likePushTitle2), std::string::npos);
  EXPECT_NE(planned[0].text, "");
  ASSERT_EQ(LocalNotifications::Get().Channels().size(), 1u);
  EXPECT_EQ(LocalNotifications::Get().Channels()[0].name, "Default Channel");

  // Cancelling moves the reminder off the schedule but leaves a record of it, so the second list
  // holds one entry while the first is empty.
  engine::Engine::SendPause(false);
  EXPECT_TRUE(LocalNotifications::Get().Scheduled().empty());
  EXPECT_EQ(LocalNotifications::Get().Cancelled().size(), 1u);
  engine::Engine::SendPause(true);
  EXPECT_EQ(LocalNotifications::Get().Scheduled().size(), 1u) << "a second departure plans a new reminder";
}

TEST(NotificationTexts, EmojiAreDecodedFromTheirHexBytes) {
  testing_support::TestWorld world;
  EXPECT_EQ(RedPointMgr::UnHex("F0 9F 94 A5"), "\xF0\x9F\x94\xA5");
  // A line break or a backslash separates two bytes just as a space does.
  EXPECT_EQ(RedPointMgr::UnHex("E2\n8F\\B0"), "\xE2\x8F\xB0");
  EXPECT_EQ(RedPointMgr::emojList.size(), 37u);
  for (const std::string& hex : RedPointMgr::emojList) {
    SCOPED_TRACE(hex);
    const std::string emoji = RedPointMgr::UnHex(hex);
    // A byte takes two digits, with one separator between neighbours, so n bytes take 3n - 1
    // characters: 11 characters make 4 bytes.
    EXPECT_EQ(emoji.size(), (hex.size() + 1) / 3) << "every entry is whole UTF-8";
  }
  // Bad input: logged, and still a valid text.
  world.ExpectLog(engine::LogType::Error, "hex is empty");
  // The expected errors are registered before the calls that log them.
  world.ExpectLog(engine::LogType::Error, "hex 格式错误");
  world.ExpectLog(engine::LogType::Error, "不是正确的hex number");
  EXPECT_EQ(RedPointMgr::UnHex(""), "");
  // The incomplete last pair is dropped and the bytes before it are kept.
  EXPECT_EQ(RedPointMgr::UnHex("41 4"), "A");
  // A pair that is not hex becomes a zero byte. The explicit length is needed because a string
  // built from the literal alone would end at that zero.
  EXPECT_EQ(RedPointMgr::UnHex("41 ZZ"), std::string("A\0", 2));
  // F0 opens a sequence of four bytes, and only two are present.
  EXPECT_EQ(RedPointMgr::UnHex("F0 9F"), "\xEF\xBF\xBD") << "a cut sequence becomes the replacement character";
}

// The executable's --from-push road: the SDK manager reports the push entry, and the notification manager sends
// the opening event once, at its start, and cancels what the last run left planned.
TEST(FromPush, AStartFromTheNotificationIsReportedOnceAndClearsThePlannedReminder) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  testing_support::AppRun run("from-push");
  {
    // The inner scope closes the stream, so the file is complete on disk before the app starts. It
    // plays the part of the previous run, which left one reminder planned.
    std::filesystem::create_directories(run.DataDir());
    std::ofstream(std::filesystem::path(run.DataDir()) / LocalNotifications::kFileName) << R"({"allowed": true,
      "channels": [{"id": "dailyPushID1", "name": "Default Channel"}],
      "scheduled": [{"id": 4, "channel": "dailyPushID1", "title": "t", "text": "x",
                     "fire_local": "2025-06-17 10:00:00", "repeat_seconds": 86400, "intent": "tapped"}]})";
  }
  AppRootOptions options = run.Options();
  // Set before the start, as the entry type is decided from it: 0 here, against 1 in the ordinary
  // start below.
  options.openedFromNotification = true;
  ASSERT_TRUE(run.Start(options));
  ASSERT_TRUE(run.PumpUntilDataLoaded());
  ASSERT_NE(SDK::LV_SDKMgrr::Instance(), nullptr);
  EXPECT_EQ(SDK::LV_SDKMgrr::Instance()->GetEnterType(), 0);
  EXPECT_NE(PushManager::InstanceNotAutoCreate(), nullptr) << "the SDK manager's start makes the push scheduler";
  // The intent comes from the reminder in the prepared file, which is taken as the one that was
  // tapped.
  EXPECT_EQ(LocalNotifications::Get().LaunchIntent(), std::optional<std::string>("tapped"));

  ASSERT_NE(NotificationMgr::Instance(), nullptr);  // as the game manager makes it after the data load
  // The manager sends its event when it starts, which needs frames to run. Several are stepped so
  // that a repeated event would be counted too.
  engine::Engine::StepFrames(5);
  int opened = 0;
  for (const platform::RecordedEvent& e : platform::EventRecorder::Get().EventsOf(platform::EventRecorder::kAnalytics))
    if (e.name == "s_open_from_push") ++opened;
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(LocalNotifications::Get().Scheduled().empty());
  // The file is read again to show that the cancellation reached the disk and not just memory.
  std::ifstream in(std::filesystem::path(run.DataDir()) / LocalNotifications::kFileName);
  // With the last argument false, malformed text gives a discarded value instead of an exception,
  // and the next check then ends the test.
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(doc.is_object());
  EXPECT_TRUE(doc["scheduled"].empty());
  EXPECT_EQ(doc["cancelled"][0]["intent"], "tapped");
  // Stopping forgets the launch intent, so it cannot leak into a later start in the same process.
  run.Stop();
  EXPECT_EQ(LocalNotifications::Get().LaunchIntent(), std::nullopt) << "the next start is an ordinary one";
}

TEST(FromPush, AnOrdinaryStartIsNoPushEntry) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  testing_support::AppRun run("ordinary-start");
  ASSERT_TRUE(run.Start());
  ASSERT_NE(SDK::LV_SDKMgrr::Instance(), nullptr);
  EXPECT_EQ(SDK::LV_SDKMgrr::Instance()->GetEnterType(), 1);
  EXPECT_EQ(LocalNotifications::Get().LaunchIntent(), std::nullopt);
}

}  // namespace
