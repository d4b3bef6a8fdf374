/*
 * Checks when the paint bucket is offered, from the text of the remote keys to the timing on a
 * running session. The first tests feed key values to the parser and to InitParams. The session
 * tests step simulated time, record each offer event relative to the moment the picture became
 * ready, and answer by raising tool close events. An open offer blocks the next one, so the order
 * of waits and closes decides how many offers are recorded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "ads_analytics/ExtraConfigManager.h"
#include "ads_analytics/LV_SDKMgrr.h"
#include "engine/core/scene_object.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/UIEventAction.h"
#include "paint/session/PaintBucketTrigger.h"
#include "paint_session_fixture.h"

namespace {

using Params = PaintBucketTrigger::NetConfigParams;

// Empty parts are skipped and a third part is ignored, so "&80&&5&" and "80&5&9" both read as 80
// and 5. In "80&x" the count is readable, yet it must not be written because the seconds are not.
TEST(PaintBucketKeys, TheColourKeyIsACountAndSecondsAndAMalformedTextChangesNeither) {
  struct Case {
    const char* text;
    bool read;
    int count;
    float seconds;
  } cases[] = {
      {"80&5", true, 80, 5}, {"&80&&5&", true, 80, 5}, {"80&5&9", true, 80, 5},  {"12&0.5", true, 12, 0.5f},
      {"80", false, 50, 10}, {"", false, 50, 10},      {"8.5&5", false, 50, 10}, {"80&x", false, 50, 10},
      {"&&", false, 50, 10}, {"x&5", false, 50, 10},
  };
  for (const auto& c : cases) {
    // Set afresh for each case, to values no readable text yields, so a failed parse must hand
    // back exactly 50 and 10.
    int count = 50;
    float seconds = 10;
    EXPECT_EQ(PaintBucketTrigger::ParseOverRoomCount(c.text, count, seconds), c.read) << c.text;
    EXPECT_EQ(count, c.count) << c.text;
    EXPECT_FLOAT_EQ(seconds, c.seconds) << c.text;
  }
}

// The bucket sits on a bare scene object with no painting session, so these tests see only how
// InitParams reads the keys.
class PaintBucketRemote : public ::testing::Test {
 protected:
  // The configuration is shared by the whole process; without the reset its values would reach
  // later tests.
  void TearDown() override { ExtraConfigManager::ResetForTests(); }
  PaintBucketTrigger* Bucket() { return engine::SceneObject::Create("Bucket")->AddComponent<PaintBucketTrigger>(); }
  static void Remote(const SDK::ServerConfigMap& values) {
    ExtraConfigManager::Instance().OnSDKReceiveServerConfig(&values);
  }
  testing_support::TestWorld world_;
};

TEST_F(PaintBucketRemote, KeysOverrideTheDefaultsAndMissingOrUnreadableValuesKeepThem) {
  PaintBucketTrigger* bucket = Bucket();
  bucket->InitParams();
  // A copy, so the later InitParams calls cannot alter the values compared here.
  const Params defaults = bucket->netConfigParams();
  EXPECT_TRUE(defaults.bSwitch);
  EXPECT_FLOAT_EQ(defaults.duration, 15);
  EXPECT_FLOAT_EQ(defaults.time_EnterGame, 30);
  EXPECT_FLOAT_EQ(defaults.time_Interval, 120);
  EXPECT_EQ(defaults.overRoomCount, 50);
  EXPECT_FLOAT_EQ(defaults.overRoomCount_WaitTime, 10);
  EXPECT_FLOAT_EQ(defaults.triggerCooldown, 30);
  EXPECT_FLOAT_EQ(defaults.noInteractionTime_dontCountdown, 30);

  // One key, "80&5", fills both the room limit and its waiting time. "later" is not a number, so
  // the interval has to stay at 120.
  Remote({{"bucket_duration", "20"},
          {"bucket_startTime", "5.5"},
          {"bucket_paintTime", "later"},
          {"bucket_color", "80&5"},
          {"bucket_gap", "12"},
          {"bucket_waitTime", "40"}});
  bucket->InitParams();
  const Params p = bucket->netConfigParams();
  EXPECT_TRUE(p.bSwitch) << "a missing switch keeps the current one";
  EXPECT_FLOAT_EQ(p.duration, 20);
  EXPECT_FLOAT_EQ(p.time_EnterGame, 5.5f);
  EXPECT_FLOAT_EQ(p.time_Interval, 120) << "unreadable";
  EXPECT_EQ(p.overRoomCount, 80);
  EXPECT_FLOAT_EQ(p.overRoomCount_WaitTime, 5);
  EXPECT_FLOAT_EQ(p.triggerCooldown, 12);
  EXPECT_FLOAT_EQ(p.noInteractionTime_dontCountdown, 40);

  // Only "1" means on. The switch stands at true before the loop, so this order flips it at each
  // step and a value that was not taken would fail.
  for (auto [value, on] : std::vector<std::pair<const char*, bool>>{{"0", false}, {"1", true}, {"2", false}}) {
    Remote({{"bucket_switch", value}});
    bucket->InitParams();
    EXPECT_EQ(bucket->netConfigParams().bSwitch, on) << value;
  }
}

// ---- offers on a painting session (defaults; the video counts as available) ----

class PaintBucketThreads : public paint_test::PaintSessionFixture {
 protected:
  void SetUp() override {
    PaintSessionFixture::SetUp();
    // Time moves in steps of 0.05 s, so an offer can come up to a frame late; the 0.06 tolerances
    // below allow for just that.
    world_.SetFrameDelta(0.05);
    bucket_ = mgr_->sceneObject()->GetComponent<PaintBucketTrigger>();
    ASSERT_TRUE(bucket_);
    // Ample, so a missing video does not limit the offers unless a test sets the count itself.
    videoTokens_ = 1000;
    offers_ = GameResponse::Paint::onTriggerPaintBucket.Connect([this](std::shared_ptr<TriggerPaintBucketArgs> a) {
      // Stored relative to readiness, because the expected times, such as 30 and 120, count from
      // there and not from the start of the session.
      offerTimes_.push_back(Now() - readyAt_);
      lastOffer_ = *a;
    });
    ready_ = GameResponse::Paint::onPaintInitFinish.Connect(
        [this](std::shared_ptr<PaintInitFinishArgs>) { readyAt_ = Now(); });
  }
  void TearDown() override {
    ExtraConfigManager::ResetForTests();
    PaintSessionFixture::TearDown();
  }
  void StartAndWaitForReady() {
    StartSession();
    // A negative readyAt_ means not ready. A test that starts a second session must set it back to
    // -1 first, or this wait would pass at once on the old time.
    ASSERT_TRUE(PUMP_UNTIL(world_, readyAt_ >= 0, 10));
  }
  void CloseTool(PaintRoomToolCloseArgs::PaintToolCloseReason reason) {
    RaiseEvent(UIEventAction::onPaintRoomToolClose, [&](PaintRoomToolCloseArgs& a) { a.closeReason = reason; });
  }
  // A colour's rooms, and the colour with the most rooms.
  RoomGroupPtr LargestGroup() {
    RoomGroupPtr best;
    for (const auto& g : mgr_->GetCurrentPaintTextureData()->roomGroups)
      if (!best || g->rooms.size() > best->rooms.size()) best = g;
    return best;
  }
  // The trigger type matters: the first automatic pick does not start the waiting routine, while a
  // manual one does.
  void Pick(int groupID, ClickColorBlockArgs::TriggerType type = ClickColorBlockArgs::TriggerType::Manual) {
    RaiseEvent(UIAction::onClickColorBlock, [&](ClickColorBlockArgs& a) {
      a.groupId = groupID;
      a.triggerType = type;
    });
  }

  PaintBucketTrigger* bucket_ = nullptr;
  double readyAt_ = -1;
  std::vector<double> offerTimes_;
  TriggerPaintBucketArgs lastOffer_;
  engine::ScopedConnection offers_, ready_;
};

// The waits add up to 29, 31, 126 and 246 s after readiness, each offer's due time falling inside
// one of them. The second offer comes at 120 s, not at 150, so the interval counts from readiness
// and neither from the first offer nor from its refusal.
TEST_F(PaintBucketThreads, FirstOfferThirtySecondsAfterReadyThenEveryTwoMinutesWhileSettled) {
  StartAndWaitForReady();
  Seconds(29);
  EXPECT_TRUE(offerTimes_.empty());
  Seconds(2);
  ASSERT_EQ(offerTimes_.size(), 1u);
  EXPECT_NEAR(offerTimes_[0], 30, 0.06);
  EXPECT_FLOAT_EQ(lastOffer_.duration, 15);
  EXPECT_TRUE(lastOffer_.shouldShowAD);
  EXPECT_EQ(bucket_->CurrentState(), PaintBucketTrigger::State::WaitForUseBucket);
  // While the offer is up nothing more is offered; the player turns it down.
  CloseTool(PaintRoomToolCloseArgs::PaintToolCloseReason::UnUse);
  EXPECT_EQ(bucket_->CurrentState(), PaintBucketTrigger::State::Normal);
  Seconds(95);
  ASSERT_EQ(offerTimes_.size(), 2u);
  EXPECT_NEAR(offerTimes_[1], 120, 0.06);
  CloseTool(PaintRoomToolCloseArgs::PaintToolCloseReason::UnUse);
  Seconds(120);
  ASSERT_EQ(offerTimes_.size(), 3u);
  EXPECT_NEAR(offerTimes_[2], 240, 0.06);
  // An offer that is never settled blocks the next attempts.
  Seconds(125);
  // The clock now stands near 371 s, past the attempt due at 360, which the open third offer
  // suppressed.
  EXPECT_EQ(offerTimes_.size(), 3u);
  // Leaving the picture also ends an offer that was never answered.
  mgr_->uiAgent().ExitPaint();
  EXPECT_EQ(bucket_->CurrentState(), PaintBucketTrigger::State::Normal);
}

TEST_F(PaintBucketThreads, AColourWithMoreRoomsThanTheLimitInvitesOneOfferTenSecondsAfterItIsPicked) {
  // A limit of one room under the largest colour's count, read from the remote key as the session starts.
  StartSession();
  const int rooms = static_cast<int>(LargestGroup()->rooms.size());
  // The second half sets the limit to one less than this count, which needs two rooms to leave a
  // limit of at least one.
  ASSERT_GE(rooms, 2);
  mgr_->ResetPaint();
  // The limit equals the colour's room count. The timed offers are pushed out to 1000 s, so an
  // offer within the next seconds could only come from the pick.
  const SDK::ServerConfigMap keys{
      {"bucket_color", std::to_string(rooms) + "&10"}, {"bucket_startTime", "1000"}, {"bucket_paintTime", "1000"}};
  ExtraConfigManager::Instance().OnSDKReceiveServerConfig(&keys);
  readyAt_ = -1;
  StartAndWaitForReady();
  const RoomGroupPtr group = LargestGroup();
  Pick(group->groupID);
  Seconds(12);
  EXPECT_TRUE(offerTimes_.empty()) << "exactly the limit is not more than it";

  // Now the colour has one room more than the limit. Even at the default the first timed offer
  // waits 30 s, well beyond the 11 s this part runs.
  const SDK::ServerConfigMap lower{{"bucket_color", std::to_string(rooms - 1) + "&10"}};
  ExtraConfigManager::Instance().OnSDKReceiveServerConfig(&lower);
  // The new limit takes effect with the next session, so the running one is reset and started
  // again.
  mgr_->ResetPaint();
  readyAt_ = -1;
  StartAndWaitForReady();
  Pick(group->groupID, ClickColorBlockArgs::TriggerType::FirstAutoSelected);
  EXPECT_FALSE(bucket_->IsOverCountRoutineRunning()) << "the first automatic pick is ignored";
  const double pickedAt = Now();
  Pick(group->groupID);
  EXPECT_TRUE(bucket_->IsOverCountRoutineRunning());
  Seconds(5);
  Pick(group->groupID, ClickColorBlockArgs::TriggerType::AutoSelected);  // no second routine
  Seconds(6);
  ASSERT_EQ(offerTimes_.size(), 1u);
  // Adding readyAt_ turns the stored offset back into clock time. Had the automatic pick after 5 s
  // restarted the wait, the offer would be due at 15 s and not at 10.
  EXPECT_NEAR(offerTimes_[0] + readyAt_ - pickedAt, 10, 0.06);
  EXPECT_FALSE(bucket_->IsOverCountRoutineRunning());
  mgr_->ResetPaint();
}

TEST_F(PaintBucketThreads, AUseArmsTheBucketItsPaintSettlesTheOfferAndStartsTheCooldown) {
  StartAndWaitForReady();
  Seconds(31);
  ASSERT_EQ(offerTimes_.size(), 1u);
  EXPECT_TRUE(lastOffer_.dontCountdown) << "nothing painted for over 30 s";
  CloseTool(PaintRoomToolCloseArgs::PaintToolCloseReason::Use);
  EXPECT_EQ(mgr_->currentPaintMode(), LV_DrawMgr::PaintMode::PaintAllGroupOnce);
  EXPECT_EQ(bucket_->CurrentState(), PaintBucketTrigger::State::WaitForUseBucket) << "arming settles nothing";
  const RoomGroupPtr group = LargestGroup();
  // In this mode one painted room fills its whole group, after which the mode falls back to
  // Normal.
  Paint(group->rooms.front());
  EXPECT_EQ(mgr_->currentPaintMode(), LV_DrawMgr::PaintMode::Normal);
  EXPECT_EQ(mgr_->GetCurrentRuntimeData()->GetRoomGroup(group->groupID)->remainRooms.size(), 0u);
  EXPECT_EQ(bucket_->CurrentState(), PaintBucketTrigger::State::Normal);
  const double usedAt = Now();
  EXPECT_NEAR(bucket_->LastUseBucketTime(), usedAt, 1e-3);

  Seconds(29);
  // Trigger is called directly, so the checks do not depend on the timers. 29 s after the use is
  // inside the 30 s cooldown, and 1.1 s more makes 30.1.
  bucket_->Trigger();
  EXPECT_EQ(offerTimes_.size(), 1u) << "within the cooldown";
  Seconds(1.1);
  bucket_->Trigger();
  ASSERT_EQ(offerTimes_.size(), 2u);

  // A paint 20 s before the offer: it counts down; idle for 40 s: it does not; without a video none comes.
  CloseTool(PaintRoomToolCloseArgs::PaintToolCloseReason::UnUse);
  Seconds(10);
  // The bucket has emptied the largest group, so the single paint takes a room that the runtime
  // data still lists as remaining.
  const RuntimeRoomPtr remaining = mgr_->GetCurrentRuntimeData()->GetRemainRooms(false).front();
  Paint(Room(remaining->roomID));
  Seconds(20.1);
  bucket_->Trigger();
  ASSERT_EQ(offerTimes_.size(), 3u);
  EXPECT_FALSE(lastOffer_.dontCountdown);
  CloseTool(PaintRoomToolCloseArgs::PaintToolCloseReason::UnUse);
  Seconds(40);
  // The attempt without a video must leave no offer pending, or the one made with a token right
  // after it would be blocked.
  videoTokens_ = 0;
  bucket_->Trigger();
  EXPECT_EQ(offerTimes_.size(), 3u);
  videoTokens_ = 1;
  bucket_->Trigger();
  ASSERT_EQ(offerTimes_.size(), 4u);
  EXPECT_TRUE(lastOffer_.dontCountdown);
  mgr_->ResetPaint();
}

TEST_F(PaintBucketThreads, APictureOpenedCompleteStartsNoTimersAndTheSwitchTurnsOffersOff) {
  StartAndWaitForReady();
  // The start event of a complete picture stops the timers the session started with.
  RaiseEvent(GameResponse::Paint::onPaintInitFinish, [&](PaintInitFinishArgs& a) {
    a.picNameID = "cells";
    a.isFinishPaint = true;
    a.runtimeData = mgr_->GetCurrentRuntimeData();
  });
  // Long enough to pass both the first offer at 30 s and the interval at 120 s.
  Seconds(130);
  EXPECT_TRUE(offerTimes_.empty());

  const SDK::ServerConfigMap off{{"bucket_switch", "0"}};
  ExtraConfigManager::Instance().OnSDKReceiveServerConfig(&off);
  // The component keeps its parameters until InitParams reads the keys again, so the new switch
  // value counts only from here.
  bucket_->InitParams();
  bucket_->Trigger();
  EXPECT_TRUE(offerTimes_.empty());
  mgr_->ResetPaint();
  bucket_->Trigger();
  EXPECT_TRUE(offerTimes_.empty()) << "no session";
}

}  // namespace
