/*
 * Tests planning, storing, cancelling and delivering local notifications through the process-wide
 * service. A channel has to be registered before anything can be scheduled on it. With a data
 * folder set, changes are written to a JSON record file, and setting the folder again after a
 * reset reads that file back, which is how a later run is played. Delivery takes the current time
 * as an argument, so no test waits for a clock. The last test checks the command line built for
 * the desktop's notify-send.
 */
#include "platform/local_notifications.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using engine::DateTime;
using platform::LocalNotification;
using platform::LocalNotifications;

class LocalNotificationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("brimvale-notify-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A record file left by an earlier run would be read in as planned notifications.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    service().Reset();
  }
  void TearDown() override {
    // The service is reset before its folder goes, so it no longer refers to files that are about
    // to be deleted.
    service().Reset();
    fs::remove_all(folder_);
  }
  static LocalNotifications& service() { return LocalNotifications::Get(); }

  // Builds a notification that repeats after 86400 seconds. Its channel id has to match the one
  // the tests register, or Schedule refuses it.
  static LocalNotification Daily(DateTime fire, const std::string& title = "title") {
    LocalNotification n;
    n.channel = "dailyPushID1";
    n.title = title;
    n.text = "text";
    n.fireLocal = fire;
    n.repeatSeconds = 24 * 3600;
    n.intent = R"({"data": "200"})";
    return n;
  }

  nlohmann::json RecordFile() const {
    std::ifstream in(folder_ / LocalNotifications::kFileName);
    // With exceptions off, a missing or broken file gives a discarded value. That is not an
    // object, so the is_object checks fail plainly and nothing is thrown.
    return nlohmann::json::parse(in, nullptr, false);
  }

  fs::path folder_;
};

TEST_F(LocalNotificationsTest, TheRecordFileHoldsTheChannelTheScheduledAndTheCancelledInLocalTime) {
  service().SetDataFolder(folder_);
  service().RegisterChannel({"dailyPushID1", "Default Channel", "Generic notifications", 3});
  ASSERT_TRUE(service().Schedule(Daily(DateTime::Of(2026, 1, 1, 10))));

  // Read straight after scheduling, so the service has to write on the change itself and not when
  // it shuts down.
  nlohmann::json doc = RecordFile();
  ASSERT_TRUE(doc.is_object());
  EXPECT_EQ(doc["allowed"], true);
  EXPECT_EQ(doc["channels"][0]["id"], "dailyPushID1");
  EXPECT_EQ(doc["channels"][0]["description"], "Generic notifications");
  ASSERT_EQ(doc["scheduled"].size(), 1u);
  EXPECT_EQ(doc["scheduled"][0]["channel"], "dailyPushID1");
  EXPECT_EQ(doc["scheduled"][0]["fire_local"], "2026-01-01 10:00:00");
  EXPECT_EQ(doc["scheduled"][0]["repeat_seconds"], 86400);
  // The intent stays an opaque string: its JSON is stored as text and not nested into the record.
  EXPECT_EQ(doc["scheduled"][0]["intent"], R"({"data": "200"})");

  service().CancelAll();
  // The file must be read again, as doc is a copy of the earlier state. Cancelling moved the entry
  // from one list to the other and kept its fire time.
  doc = RecordFile();
  EXPECT_TRUE(doc["scheduled"].empty());
  ASSERT_EQ(doc["cancelled"].size(), 1u);
  EXPECT_EQ(doc["cancelled"][0]["fire_local"], "2026-01-01 10:00:00");
}

// What one run planned is what the next run finds; the system setting survives as written by hand.
TEST_F(LocalNotificationsTest, ALaterRunReadsWhatWasPlannedAndKeepsTheSetting) {
  service().SetDataFolder(folder_);
  service().RegisterChannel({"dailyPushID1", "Default Channel", "Generic notifications", 3});
  const std::optional<int> first = service().Schedule(Daily(DateTime::Of(2026, 3, 2, 10)));
  ASSERT_TRUE(first);
  service().SetAllowed(false);

  // Stands in for the end of the process: memory is emptied while the file stays, and setting the
  // folder again loads it.
  service().Reset();
  service().SetDataFolder(folder_);
  ASSERT_EQ(service().Scheduled().size(), 1u);
  EXPECT_EQ(service().Scheduled()[0].fireLocal, DateTime::Of(2026, 3, 2, 10));
  EXPECT_FALSE(service().Allowed());
  // Scheduling still hands out an id while notifications are not allowed, so the setting does not
  // stop planning.
  const std::optional<int> second = service().Schedule(Daily(DateTime::Of(2026, 3, 3, 10)));
  ASSERT_TRUE(second);
  EXPECT_GT(*second, *first) << "ids of a later run must not repeat earlier ones";
}

TEST_F(LocalNotificationsTest, AnUnreadableRecordFileStartsEmptyAndIsReplacedWhole) {
  // The temporary stream closes at the end of this statement, so the broken text is on disk before
  // the service looks for it.
  std::ofstream(folder_ / LocalNotifications::kFileName) << "{ not json";
  service().SetDataFolder(folder_);
  EXPECT_TRUE(service().Scheduled().empty());
  // Registering a channel is the first change after the failed read, and it writes a complete new
  // file.
  service().RegisterChannel({"dailyPushID1", "Default Channel", "Generic notifications", 3});
  EXPECT_TRUE(RecordFile().is_object());
  // A file ending in .part would mean that a replacement was begun but not brought to its end.
  EXPECT_FALSE(fs::exists(folder_ / (std::string(LocalNotifications::kFileName) + ".part")));
}

TEST_F(LocalNotificationsTest, ANotificationOnAnUnknownChannelOrWithoutATimeIsRefused) {
  EXPECT_FALSE(service().Schedule(Daily(DateTime::Of(2026, 1, 1, 10))));
  service().RegisterChannel({"dailyPushID1", "Default Channel", "Generic notifications", 3});
  // A default DateTime counts as no time. The channel is registered by now, so the time is the
  // sole reason for the refusal.
  EXPECT_FALSE(service().Schedule(Daily(DateTime())));
  EXPECT_TRUE(service().Scheduled().empty());
}

// Tests never show anything on the desktop: due notifications are only recorded as shown and move on.
TEST_F(LocalNotificationsTest, ADueRepeatingNotificationMovesToItsNextTimeAfterNowOnce) {
  service().RegisterChannel({"dailyPushID1", "Default Channel", "Generic notifications", 3});
  ASSERT_TRUE(service().Schedule(Daily(DateTime::Of(2026, 1, 1, 10))));
  LocalNotification once = Daily(DateTime::Of(2026, 1, 1, 11));
  // Zero seconds means no repeat: the notification is dropped once it has been shown.
  once.repeatSeconds = 0;
  ASSERT_TRUE(service().Schedule(once));
  ASSERT_FALSE(service().DesktopShowing());

  // One second before the first fire time, so nothing is due.
  EXPECT_EQ(service().DeliverDue(DateTime::Of(2026, 1, 1, 9, 59, 59)), 0);
  // Three days later: one showing, not three.
  EXPECT_EQ(service().DeliverDue(DateTime::Of(2026, 1, 4, 12)), 2);
  const std::vector<LocalNotification> left = service().Scheduled();
  ASSERT_EQ(left.size(), 1u) << "a single notification is gone once shown";
  // Counting in days from 1 January 10:00, the times on the 1st to the 4th have all passed by noon
  // on the 4th, so the next is the 5th at 10:00. The missed days add one showing, hence shown is
  // 1, and the single notification made the other of the two delivered.
  EXPECT_EQ(left[0].fireLocal, DateTime::Of(2026, 1, 5, 10));
  EXPECT_EQ(left[0].shown, 1);
  EXPECT_EQ(service().DeliverDue(DateTime::Of(2026, 1, 5, 10)), 1) << "due at exactly its time";
}

TEST_F(LocalNotificationsTest, AStartFromANotificationHandsBackTheIntentOfTheNewestRecorded) {
  service().SetDataFolder(folder_);
  // No value means a normal start; an empty string means a start from a notification with no
  // intent to hand back. Callers have to tell the two apart.
  EXPECT_EQ(service().LaunchIntent(), std::nullopt);
  service().MarkOpenedFromNotification();
  EXPECT_EQ(service().LaunchIntent(), std::optional<std::string>("")) << "opened, though nothing was recorded";
  service().RegisterChannel({"dailyPushID1", "Default Channel", "Generic notifications", 3});
  LocalNotification n = Daily(DateTime::Of(2026, 1, 1, 10));
  n.intent = "newest";
  // The other one is both scheduled first and due first, so n is the newest by either measure.
  ASSERT_TRUE(service().Schedule(Daily(DateTime::Of(2025, 12, 31, 10))));
  ASSERT_TRUE(service().Schedule(n));
  service().CancelAll();
  // Everything is cancelled by now, so cancelled entries still count when the newest is looked
  // for.
  EXPECT_EQ(service().LaunchIntent(), std::optional<std::string>("newest"));
}

TEST(NotifySendArguments, TitleAndTextAreSingleArgumentsAfterTheEndOfOptions) {
  struct Case {
    const char* name;
    std::string title, text;
  };
  for (const Case& c :
       {Case{"plain", "\xF0\x9F\x94\xA5 New likes", "Come and look"}, Case{"option-like title", "--help", "-x"},
        Case{"shell characters", "$(rm -rf ~); `id`", "a | b > c & d"}}) {
    SCOPED_TRACE(c.name);
    LocalNotification n;
    n.channel = "dailyPushID1";
    n.title = c.title;
    n.text = c.text;
    // The arguments form a list and not one command line, so shell characters need no quoting and
    // must come out unchanged. The "--" keeps a title such as "--help" from being read as an
    // option.
    const std::vector<std::string> argv = platform::NotifySendArguments(n);
    EXPECT_EQ(argv, (std::vector<std::string>{"notify-send", "--app-name=Brimvale", "--urgency=normal",
                                              "--category=dailyPushID1", "--", c.title, c.text}));
  }
}

}  // namespace
