/*
 * Drives the paint listener with hand-raised game events and checks two results: the timed hint
 * offers and the analytics sent to the host channel. The fixture holds a four-room picture with
 * its progress model; tests start painting, feed room or hint events and advance time, then read
 * the recorded offers and events. Offer timing runs on game time, stepped frame by frame, while
 * the painting duration follows real time. Shared managers are reset around each test so that
 * nothing carries over.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../ads_analytics/analytics_fixture.h"
#include "ads_analytics/ExtraConfigManager.h"
#include "ads_analytics/LVAndroid.h"
#include "ads_analytics/LV_AdMgr.h"
#include "ads_analytics/StatisticsHelper.h"
#include "ads_analytics/StatisticsSender.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/HubEvent.h"
#include "paint/session/LV_DrawListener.h"
#include "paint/model/LV_DrawRuntimeConfig.h"
#include "support/test_world.h"

namespace {

// A listener on its own object, fed the paint events by hand; the old-scheme analytics reach the recorder through
// the host SDK manager. The video counts as available while tokens_ > 0.
class DrawListenerTest : public AnalyticsTest {
 protected:
  void SetUp() override {
    world_ = std::make_unique<testing_support::TestWorld>();
    AnalyticsTest::SetUp();
    SDK::LV_SDKMgrr::ResetForTests();
    StatisticsHelper::ResetForTests();
    StatisticsSender::ResetForTests();
    SDK::LV_SDKMgrr::InstallOnNewObject<SDK::LVAndroid>()->InitSDKManager();
    // The callback reads tokens_ at each call, so a test can take the video away or bring it back
    // while the listener is running. It captures the fixture, which is why TearDown puts a fresh
    // PlayerSave in its place.
    AdPlayerWallet::Get().getAdToken = [this] { return tokens_; };
    listener_ = engine::SceneObject::Create("Paint")->AddComponent<LV_DrawListener>();
    world_->StepFrame();
    offers_ = GameResponse::Paint::onADAwardHintShow.Connect([this](std::shared_ptr<ADAwardHintShowArgs> a) {
      offerTimes_.push_back(engine::Time::Game());
      lastOffer_ = *a;
    });
    // Four rooms in one group, so one painted room is worth a quarter of the progress. Room id and
    // index in picture_.rooms agree, which PaintedRoom relies on.
    for (int id = 0; id < 4; ++id) {
      auto room = std::make_shared<Room>();
      room->roomID = id;
      room->groupID = 1;
      group_->Add(room);
      picture_.rooms.push_back(room);
    }
    picture_.roomGroups.push_back(group_);
    progress_->Initialize(picture_);
  }
  void TearDown() override {
    // The handler writes into this fixture, so it is cut off before the managers and the world are
    // taken down.
    offers_.Disconnect();
    AdPlayerWallet::Get() = AdPlayerWallet::PlayerSave();
    SDK::LV_SDKMgrr::ResetForTests();
    StatisticsHelper::ResetForTests();
    StatisticsSender::ResetForTests();
    world_.reset();
    AnalyticsTest::TearDown();
  }

  void StartPaint() {
    RaiseEvent(GameResponse::Paint::onPaintInitFinish, [&](PaintInitFinishArgs& a) {
      a.picNameID = "cells";
      a.runtimeData = progress_;
    });
  }
  void PaintedRoom(int roomID) {
    // The model is updated first, with its own event raising turned off, so the listener gets one
    // room event, the one raised by hand below, and by then the model already counts the room.
    progress_->OnPaintRoom(*picture_.rooms[static_cast<size_t>(roomID)], PaintResultType::Success, {}, false);
    RaiseEvent(GameResponse::Paint::onPaintRoom, [&](PaintRoomArgs& a) {
      a.result = PaintResultType::Success;
      a.roomID = roomID;
    });
  }
  void Hint(PaintHintArgs::HintResult result) {
    RaiseEvent(GameResponse::Paint::onPaintHint, [&](PaintHintArgs& a) { a.result = result; });
  }
  void Seconds(double seconds) {
    // Steps whole frames until the target is reached, so it may overshoot by up to a frame. The
    // 1e-9 margin keeps rounding in the summed frame times from costing an extra frame.
    const double until = engine::Time::Game() + seconds;
    while (engine::Time::Game() < until - 1e-9) world_->StepFrame();
  }
  std::vector<platform::RecordedEvent> Sent(const std::string& name) const {
    std::vector<platform::RecordedEvent> out;
    for (auto& e : platform::EventRecorder::Get().EventsOf(platform::EventRecorder::kHostAnalytics))
      if (e.name == name) out.push_back(e);
    return out;
  }
  int Pos2Pops() const {
    int n = 0;
    for (auto& e : Sent("Image_click"))
      if (e.params.value("type", "") == "pos2_pop") ++n;
    return n;
  }

  std::unique_ptr<testing_support::TestWorld> world_;
  LV_DrawListener* listener_ = nullptr;
  int tokens_ = 1;
  std::vector<double> offerTimes_;
  ADAwardHintShowArgs lastOffer_;
  engine::ScopedConnection offers_;
  LV_DrawTextureData picture_;
  RoomGroupPtr group_ = std::make_shared<RoomGroup>();
  std::shared_ptr<LV_DrawRuntimeConfig> progress_ = std::make_shared<LV_DrawRuntimeConfig>();
};

TEST_F(DrawListenerTest, TheOfferComesTenSecondsAfterTheLastPaintAndAgainTwentyFourSecondsLater) {
  StartPaint();
  // Painting every 5 s never lets the idle time run out.
  for (int i = 0; i < 3; ++i) {
    PaintedRoom(i);
    Seconds(5);
  }
  EXPECT_TRUE(offerTimes_.empty());
  const double lastPaint = engine::Time::Game();
  PaintedRoom(3);
  // The first offer comes at 10 s and the next is due at 10 + 24 = 34 s, so 30 s shows one offer
  // and the 5 s further down bring the second.
  Seconds(30);
  ASSERT_EQ(offerTimes_.size(), 1u);
  EXPECT_NEAR(offerTimes_[0] - lastPaint, 10, 0.05);
  EXPECT_EQ(lastOffer_.awardCount, 2);
  EXPECT_FALSE(lastOffer_.shouldKeepStay) << "the idle offer is not the kept kind";
  EXPECT_EQ(Pos2Pops(), 1);
  Seconds(5);
  ASSERT_EQ(offerTimes_.size(), 2u);
  EXPECT_NEAR(offerTimes_[1] - offerTimes_[0], 24, 0.05);

  // A paint 2 s after an offer: the next one 10 s after that paint.
  Seconds(offerTimes_[1] + 2 - engine::Time::Game());
  const double paint = engine::Time::Game();
  // The model already counts room 0, but the raised event alone restarts the idle time. Without it
  // the next offer would be due 24 s after the second one, not 2 + 10 = 12 s.
  PaintedRoom(0);
  Seconds(11);
  ASSERT_EQ(offerTimes_.size(), 3u);
  EXPECT_NEAR(offerTimes_[2] - paint, 10, 0.05);
}

TEST_F(DrawListenerTest, WithoutAVideoNoOfferAndNoAnalyticsButTheIdleCountStartsAgain) {
  tokens_ = 0;
  StartPaint();
  PaintedRoom(0);
  Seconds(10.1);
  EXPECT_TRUE(offerTimes_.empty());
  EXPECT_EQ(Pos2Pops(), 0);
  EXPECT_FALSE(listener_->IsHintAwardCheckArmed());
  // The idle time ran out at 10 s and the check is armed again by 24 s. Ten more idle seconds lead
  // to 34 s, the same 24 s rhythm as between two shown offers.
  Seconds(14);
  EXPECT_TRUE(listener_->IsHintAwardCheckArmed()) << "re-armed after the offer's time";
  tokens_ = 1;
  Seconds(10.1);
  EXPECT_EQ(offerTimes_.size(), 1u);
}

TEST_F(DrawListenerTest, TheExitAnalyticsCarryTheHintsAndTheWholeSecondsPainted) {
  PaintedRoom(0);  // painted in an earlier session: the start progress is a quarter
  StartPaint();
  const auto start = Sent("image_paint");
  ASSERT_EQ(start.size(), 1u);
  EXPECT_EQ(start[0].params.value("pic_id", ""), "cells");
  EXPECT_EQ(start[0].params.value("painting_start", -1), 0);
  EXPECT_NEAR(listener_->startProgress(), 0.25f, 1e-6);
  Hint(PaintHintArgs::HintResult::HintSuccess_Free);
  Hint(PaintHintArgs::HintResult::HintSuccess_Free);
  Hint(PaintHintArgs::HintResult::HintSuccess_WatchAdSuccess);
  Hint(PaintHintArgs::HintResult::HintFailed_WatchAdFailed);
  EXPECT_EQ(Sent("item_use").size(), 2u);
  PaintedRoom(1);
  PaintedRoom(2);
  world_->AdvanceReal(65.7);
  EXPECT_NEAR(listener_->GetDurationFromPaintStart(), 65.7f, 1e-3);

  RaiseEvent(GameResponse::Paint::onExitPaint, [&](ExitPaintArgs& a) { a.runtimeData = progress_; });
  const auto events = Sent("image_paint");
  ASSERT_EQ(events.size(), 2u);
  const auto& exit = events[1].params;
  // 65.7 s is cut to 65, not rounded to 66. The default of -1 makes an absent parameter fail the
  // check instead of passing for a zero.
  EXPECT_EQ(exit.value("painted_time", -1), 65);
  EXPECT_EQ(exit.value("use_help_times_success", -1), 2);
  EXPECT_EQ(exit.value("use_help_times_total", -1), 3);
  EXPECT_EQ(exit.value("painting_quit", -1), 2);
  EXPECT_FALSE(listener_->IsPaintIntervalCheckOn());
  // Leaving before painting became ready carries no progress model: nothing is sent.
  RaiseEvent(GameResponse::Paint::onExitPaint, [](ExitPaintArgs&) {});
  EXPECT_EQ(Sent("image_paint").size(), 2u);
}

TEST_F(DrawListenerTest, AFinishedPictureStopsTheOffersUntilTheNextPaint) {
  StartPaint();
  PaintedRoom(0);
  Seconds(5);
  RaiseEvent(GameResponse::Paint::onFinishAllPaint, [](FinishAllPaintArgs&) {});
  Seconds(40);
  EXPECT_TRUE(offerTimes_.empty());
  // The popup switch only marks offers that were asked to stay.
  listener_->DoHintAward(true);
  ASSERT_EQ(offerTimes_.size(), 1u);
  EXPECT_TRUE(lastOffer_.shouldKeepStay);
  // A refreshed extra configuration turns it off; an unreadable value keeps the last one.
  for (auto [value, keep] : std::vector<std::pair<const char*, bool>>{{"0", false}, {"x", false}, {"1", true}}) {
    // The order of the values matters: "x" follows "0", so a false result shows that the last
    // setting was kept and not the initial true.
    const SDK::ServerConfigMap remote{{"popupAd_Switch", value}};
    ExtraConfigManager::Instance().OnSDKReceiveServerConfig(&remote);
    listener_->DoHintAward(true);
    EXPECT_EQ(lastOffer_.shouldKeepStay, keep) << value;
  }
  ExtraConfigManager::ResetForTests();
}

}  // namespace
