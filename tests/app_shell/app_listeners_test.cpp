// The app-level listeners on the started app: the finish count, the rating prompt's rule with its remote
// numbers, the entered-picture list at save check points, the deep-link reward, and a second start of the app in
// the same process.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ads_analytics/ExtraConfigManager.h"
#include "app_flow_fixture.h"
#include "framework/GamePrefs.h"
#include "framework/GamePrefsKey.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/UIEventAction.h"

namespace {

using app_flow_test::AppFlowTest;
using Flags = std::vector<bool>;

// Each test gets a started app whose start-up noise has been dropped, so the exact comparisons on
// shown and requests cover only what the test itself causes.
class AppListenersTest : public AppFlowTest {
 protected:
  void SetUp() override {
    AppFlowTest::SetUp();
    // A skip or a fatal failure inside the base SetUp returns from that function only, so it has
    // to be looked for again here before the app is used.
    if (IsSkipped() || HasFatalFailure()) return;
    Clear();
  }

  // The value is one flat list of alternating names and numbers, such as
  // "RateSwitch,1,FirstRate,3,LoopRate,2". The map is a local, so the pointer passed on is good
  // only during the call.
  static void RemoteRate(const std::string& value) {
    const SDK::ServerConfigMap config = {{"Rate", value}};
    ExtraConfigManager::Instance().OnSDKReceiveServerConfig(&config);
  }

  // Finishes one picture and ends its replay on the finish panel: was the rating window shown?
  bool FinishAndReplay() {
    // Without this, a rating window from an earlier finish would be taken for this one's.
    Clear();
    RaiseEvent(GameResponse::Paint::onFinishAllPaint);
    RaiseEvent(UIBridge::onReplayFinished, [](auto& a) { a.picName = "animal_pig_3"; });
    return IsShown(MainListener_DZ::kCommentWindow);
  }
  // Entry i answers for the (i + 1)th finish of this call, while the app's own count runs on
  // between calls: two calls with 2 cover finishes 1, 2 and then 3, 4.
  Flags FinishAndReplay(int times) {
    Flags prompted;
    for (int i = 0; i < times; ++i) prompted.push_back(FinishAndReplay());
    return prompted;
  }
};

TEST_F(AppListenersTest, TheRatingPromptFollowsTheRemoteSwitchFirstCountAndLoop) {
  struct Case {
    const char* name;
    std::optional<std::string> remote;  // the "Rate" group sent by the server; none: the built-in defaults
    int stars;                          // "CommentStarCount"
    Flags prompted;                     // after the 1st, 2nd... finished picture's replay
  };
  // The loop goes by multiples of the total count, not by steps from the first prompt. With first
  // 3 and loop 2, finishes 3, 4 and 6 prompt and 5 does not.
  const std::vector<Case> cases = {
      {"defaults: every second picture", std::nullopt, 0, {false, true, false, true, false, true}},
      {"loop 0: once", "RateSwitch,1,FirstRate,2,LoopRate,0", 0, {false, true, false, false, false, false}},
      {"loop -1: always from the first",
       "RateSwitch,1,FirstRate,2,LoopRate,-1",
       0,
       {false, true, true, true, true, true}},
      {"first 3, loop 2", "RateSwitch,1,FirstRate,3,LoopRate,2", 0, {false, false, true, true, false, true}},
      {"first 1, loop 3", "RateSwitch,1,FirstRate,1,LoopRate,3", 0, {true, false, true, false, false, true}},
      {"switch off", "RateSwitch,0,FirstRate,2,LoopRate,2", 0, {false, false, false, false, false, false}},
      {"a rated player", std::nullopt, 4, {false, false, false, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh count for each case: the app started again on a new device.
    TearDown();
    run_.reset();
    // The base version is enough, since FinishAndReplay clears the records itself.
    AppFlowTest::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    if (c.remote) RemoteRate(*c.remote);
    GamePrefs::SetInt(GamePrefsKey::CommentStarCountKey, c.stars);
    EXPECT_EQ(FinishAndReplay(static_cast<int>(c.prompted.size())), c.prompted);
    // The count reaches 6 in every case, even with the switch off or for a player who has already
    // rated: those hold back the prompt, not the counting.
    EXPECT_EQ(GamePrefs::GetInt(GamePrefsKey::FinishPicCountKey, 0), static_cast<int>(c.prompted.size()));
  }
}

TEST_F(AppListenersTest, AnUnreadableRemoteNumberKeepsTheValueReadBefore) {
  EXPECT_EQ(FinishAndReplay(2), (Flags{false, true}));
  RemoteRate("RateSwitch,on,FirstRate,x,LoopRate,two");
  // These are finishes 3 and 4. Had the unreadable loop been stored as 0, only the first count
  // would be due and the fourth finish would stay silent.
  EXPECT_EQ(FinishAndReplay(2), (Flags{false, true}));
  const MainListener_DZ& listener = *MainListener_DZ::Instance();
  EXPECT_TRUE(listener.commentSwitch());
  EXPECT_EQ(listener.firstCommentCount(), 2);
  EXPECT_EQ(listener.loopCommentCount(), 2);
}

TEST_F(AppListenersTest, NoPromptWhileThePlayerIsInThePictureRoom) {
  auto& inRoom = MainListener_DZ::Sources::Get().isInGalleryRoom;
  const auto saved = inRoom;
  inRoom = [] { return true; };
  // An EXPECT lets the test go on after a mismatch, so the saved function below is put back either
  // way.
  EXPECT_EQ(FinishAndReplay(2), (Flags{false, false}));
  inRoom = saved;
  // The prompt held back in the room is not made up at the next finish; it waits for the next due
  // count.
  EXPECT_EQ(FinishAndReplay(2), (Flags{false, true}));
}

TEST_F(AppListenersTest, TheFinishCountSurvivesASecondStartOfTheAppInOneProcess) {
  EXPECT_EQ(FinishAndReplay(1), (Flags{false}));
  Restart();
  ASSERT_FALSE(HasFatalFailure());
  // The instance is fetched again after the restart instead of being kept from the first world.
  EXPECT_EQ(MainListener_DZ::Instance()->finishCount(), 1);
  // The new world's listeners are subscribed (once each): the second finish prompts, exactly one window.
  EXPECT_TRUE(FinishAndReplay());
  // A subscription left over from the first world would show here as a second window, or as a
  // count above 2 below.
  EXPECT_EQ(shown, std::vector<std::string>{MainListener_DZ::kCommentWindow});
  EXPECT_EQ(GamePrefs::GetInt(GamePrefsKey::FinishPicCountKey, 0), 2);
  // The flow controller of the new world answers clicks.
  Clear();
  Click("animal_pig_3", PicViewType::Gallery);
  EXPECT_EQ(requests, std::vector<std::string>{"enter animal_pig_3"});
}

// The rule is a static function of three numbers, so this runs without starting the app.
TEST(RatingRule, DueCountsByFirstAndLoop) {
  struct Case {
    int first, loop;
    std::vector<int> due;  // the due counts among 0..8
  };
  // A loop of 0 means the first count only, and -1 means every count from the first on. Multiples
  // below the first are not due: with first 9 and loop 2, nothing up to 8 is.
  const std::vector<Case> cases = {
      {2, 2, {2, 4, 6, 8}},
      {2, 0, {2}},
      {2, -1, {2, 3, 4, 5, 6, 7, 8}},
      {3, 2, {3, 4, 6, 8}},
      {1, 1, {1, 2, 3, 4, 5, 6, 7, 8}},
      {0, 3, {0, 3, 6}},
      {9, 2, {}},
  };
  for (const Case& c : cases) {
    std::vector<int> due;
    for (int count = 0; count <= 8; ++count)
      if (MainListener_DZ::IsRatingDue(count, c.first, c.loop)) due.push_back(count);
    EXPECT_EQ(due, c.due) << "first " << c.first << ", loop " << c.loop;
  }
}

// An empty result is kept apart from a real 0, which is a meaningful loop value. Outer spaces and
// a sign are accepted; trailing letters, fractions, a lone sign and numbers too big for a 32-bit
// int are not.
TEST(RatingRule, RemoteNumbersParseWholeIntegersOnly) {
  EXPECT_EQ(MainListener_DZ::ParseRemoteInt("2"), 2);
  EXPECT_EQ(MainListener_DZ::ParseRemoteInt(" -1 "), -1);
  EXPECT_EQ(MainListener_DZ::ParseRemoteInt("+3"), 3);
  for (const char* bad : {"", " ", "two", "2x", "1.5", "99999999999", "-"})
    EXPECT_EQ(MainListener_DZ::ParseRemoteInt(bad), std::nullopt) << "'" << bad << "'";
}

TEST_F(AppListenersTest, ASaveCheckPointStoresTheEnteredPicturesAsAJsonArray) {
  // The quotes inside the second name check that names are escaped when the array is written.
  UIAction::ClickedPicNameLists = {"animal_pig_3", "flower \"rose\""};
  RaiseEvent(GameResponse::Data::onSaveGameDataCheckPoint);
  EXPECT_EQ(GamePrefs::GetString(GamePrefsKey::RecordPicName), R"(["animal_pig_3","flower \"rose\""])");
  // An empty list must overwrite the stored names with "[]" rather than leave the previous array
  // in place.
  UIAction::ClickedPicNameLists.clear();
  RaiseEvent(GameResponse::Data::onSaveGameDataCheckPoint);
  EXPECT_EQ(GamePrefs::GetString(GamePrefsKey::RecordPicName), "[]");
}

TEST_F(AppListenersTest, TheListenersSetUpTheActivityRecordAndTheStartUpWindow) {
  ASSERT_TRUE(UIAction::activityClass);
  EXPECT_EQ(UIAction::activityClass->activityName, ActivityName::_default);
  int loaded = 0;
  // The connection must stay in a variable to keep the handler subscribed. Declared after the
  // counter, it is released before the counter it refers to.
  auto counted = UIAction::OnActivityLoadFinish.Connect([&] { ++loaded; });
  RaiseEvent(UIEventAction::onFinishLoadChristmasActivityConfig, [](auto& a) { a.isFinish = true; });
  EXPECT_TRUE(UIAction::isOnFinishLoadChristmasActivityConfig);
  EXPECT_EQ(loaded, 1);
  RaiseEvent(GameResponse::Common::onDataInitStart);
  EXPECT_EQ(shown, std::vector<std::string>{MainListener::kStartUpWindow});
}

TEST_F(AppListenersTest, ADeepLinkToAnUnknownEventShowsNoRewardWindow) {
  // Drops the lines logged so far, so that the counts below belong to the two calls alone.
  run_->ClearLines();
  int rewardPanels = 0;
  auto counted = UIEventAction::onShowRewardPanel.Connect([&](auto) { ++rewardPanels; });
  MainListener_DZ::Instance()->ShowActivityRewardWindow("no_such_event", "1");
  MainListener_DZ::Instance()->OnRecieveMsgFromFb(nullptr);
  EXPECT_EQ(run_->CountLines("活动奖励获取失败, msg EventID = no_such_event, msg EventType = 1"), 1);
  EXPECT_EQ(run_->CountLines("活动奖励获取失败, msg is null"), 1);
  EXPECT_TRUE(shown.empty());
  // Counted apart from the windows: the event could be raised without any window being shown.
  EXPECT_EQ(rewardPanels, 0);
}

}  // namespace
