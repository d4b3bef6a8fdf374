/*
 * Runs the unique-event manager against a save made of fixture members: a set of recorded event
 * names, a map of counters and two plain settings. SetUp installs lambdas over these members, so a
 * test can preset a counter or forget a recorded event between two steps. What was sent is read
 * back from the shared EventRecorder. Minute events are reached by moving gameTime close to a
 * threshold and stepping frames until the counter changes.
 */
#include <map>
#include <set>

#include "ads_analytics/UniqueEventMgr.h"
#include "analytics_fixture.h"
#include "framework/hubs/GameResponse.h"
#include "support/test_world.h"

namespace {

class UniqueEventTest : public AnalyticsTest {
 protected:
  void SetUp() override {
    AnalyticsTest::SetUp();
    auto& save = UniqueEventMgr::Save::Get();
    // The lambdas read the members when they are called, so a test may still change newUser_ or
    // promotionMin_ after SetUp.
    save.isPlayerEventInfoNewUser = [this] { return newUser_; };
    save.checkUniqueEvent = [this](const std::string& n) { return recorded_.count(n) > 0; };
    save.setUniqueEvent = [this](const std::string& n) { recorded_.insert(n); };
    // operator[] creates a missing entry as 0, so a counter that was never touched reads as 0.
    save.getAttribute = [this](const std::string& n) { return attributes_[n]; };
    save.addAttribute = [this](const std::string& n) { ++attributes_[n]; };
    save.promotionMin = [this] { return promotionMin_; };
    AnalyticsEnvironment::Get().dataLoaded = [] { return true; };
    StartServices();
    // Cleared last, so that anything recorded while the services start is not counted by Sent().
    platform::EventRecorder::Get().Clear();
  }
  void TearDown() override {
    // The lambdas hold this fixture's address, so they must be gone before it is destroyed.
    UniqueEventMgr::Save::Get() = UniqueEventMgr::Save{};
    AnalyticsTest::TearDown();
  }
  UniqueEventMgr* Start() {
    auto* mgr = UniqueEventMgr::Instance();
    mgr->Init();
    return mgr;
  }
  // Steps frames until one more second of play is counted.
  void CountOneSecond() {
    // Compares with the value at the call, so it works from a preset such as 59 or 8399.
    int before = attributes_["gameTime"];
    world_.PumpUntil([&] { return attributes_["gameTime"] != before; }, 70, 5000, "one counted second");
  }
  static std::vector<std::string> Sent() {
    return platform::EventRecorder::Get().NamesOf(platform::EventRecorder::kAnalytics);
  }

  testing_support::TestWorld world_;
  bool newUser_ = true;
  int promotionMin_ = -1;
  std::set<std::string> recorded_;
  std::map<std::string, int> attributes_;
};

TEST_F(UniqueEventTest, PaintedRoomMilestonesOnce) {
  UniqueEventMgr* mgr = Start();
  attributes_["gameTime"] = 77;
  // Calls 1 and 10 send; the 11th shows that passing a milestone sends nothing more.
  for (int i = 0; i < 11; ++i) mgr->Send_PaintBlockEvent();
  EXPECT_EQ(Sent(), (std::vector<std::string>{"block1event", "block10event"}));
  EXPECT_EQ(platform::EventRecorder::Get().EventsOf(platform::EventRecorder::kAnalytics)[1].params.dump(),
            R"({"s_time":77})");
  attributes_["fillBlockNum"] = 9;  // a restart that somehow counts the 10th again: recorded, not sent
  mgr->Send_PaintBlockEvent();
  EXPECT_EQ(Sent().size(), 2u);
}

TEST_F(UniqueEventTest, MinuteEventsAtTheirCountedSeconds) {
  promotionMin_ = 1;
  int refreshes = 0;
  auto c = GameResponse::Data::onBannerDataRefreshed.Connect(
      [&](const std::shared_ptr<BannerDataRefreshedArgs>&) { ++refreshes; });
  Start();
  // The value before the increment decides the minute. The first count goes from 59 to 60 and
  // judges 59, and 59 / 60 is 0; the second judges 60, which is minute 1.
  attributes_["gameTime"] = 59;
  CountOneSecond();  // A = 59: minute 0
  EXPECT_TRUE(Sent().empty());
  CountOneSecond();  // A = 60: min1
  EXPECT_EQ(Sent(), std::vector<std::string>{"min1"});
  EXPECT_EQ(refreshes, 1);  // the promotion minute
  auto e = platform::EventRecorder::Get().EventsOf(platform::EventRecorder::kAnalytics)[0];
  EXPECT_EQ(e.params.size(), 10u);
  EXPECT_EQ(e.params.begin().key(), "s_videonum");

  attributes_["gameTime"] = 21 * 60;
  CountOneSecond();
  // 8399 / 60 is 139 with 59 left over, so this is the last silent second before minute 140.
  attributes_["gameTime"] = 8399;
  CountOneSecond();
  EXPECT_EQ(Sent().size(), 1u);  // minutes 21 to 139 send nothing
  CountOneSecond();              // A = 8400
  EXPECT_EQ(Sent().back(), "min140");
  attributes_["gameTime"] = 8460;
  CountOneSecond();  // clears the flag for the rest of the run
  // Without the record, only the cleared flag can keep min140 from going out again at 8400; the
  // total stays at min1 and min140.
  recorded_.erase("min140");
  attributes_["gameTime"] = 8400;
  CountOneSecond();
  EXPECT_EQ(Sent().size(), 2u);
}

TEST_F(UniqueEventTest, AnOldUserSendsAndCountsNothing) {
  newUser_ = false;
  UniqueEventMgr* mgr = Start();
  mgr->Send_first_open_pic("p1");
  mgr->Send_PaintBlockEvent();
  world_.StepFrames(120);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(attributes_["gameTime"], 0);
  EXPECT_EQ(attributes_["fillBlockNum"], 0);
}

TEST_F(UniqueEventTest, FirstOpenedPictureOnce) {
  UniqueEventMgr* mgr = Start();
  // Init alone records this name, yet it is absent from the sent list below.
  EXPECT_TRUE(recorded_.count("first_open"));
  mgr->Send_first_open_pic("p1");
  mgr->Send_first_open_pic("p2");
  EXPECT_EQ(Sent(), std::vector<std::string>{"first_open_pic"});
  EXPECT_EQ(platform::EventRecorder::Get().EventsOf(platform::EventRecorder::kAnalytics)[0].params["s_name"], "p1");
}

}  // namespace
