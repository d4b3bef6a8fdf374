// The network clock against the frame-exact scripted transport, with the device clock and zone injected.
// Scripts are written with designated initializers that leave the other fields at their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include "framework/time/LV_ClockMgr.h"

#include <gtest/gtest.h>

#include "framework/time/LocalTime.h"
#include "engine/net/reachability.h"
#include "engine/net/scripted_transport.h"
#include "engine/core/destroy.h"
#include "engine/net/web_request.h"
#include "support/test_world.h"

namespace {

using engine::DateTime;
using engine::net::ScriptedTransport;
using Answer = ScriptedTransport::Answer;

constexpr const char* kFirst = "http://127.0.0.1:1/time";
constexpr const char* kSecond = "http://127.0.0.1:2/";

Answer DateAnswer(const char* date) { return Answer{.headers = {{"Date", date}}, .chunks = {"<html>"}}; }

class ClockMgr : public ::testing::Test {
 protected:
  void SetUp() override {
    auto t = std::make_unique<ScriptedTransport>();
    transport_ = t.get();
    engine::net::SetTransport(std::move(t));
    engine::net::SetRequestClock([this] { return real_ms_; });
    engine::net::SetReachability(engine::net::NetworkReachability::ViaLocalArea);
    LV_ClockMgr::SetClocks([this] { return real_ms_; }, [this] { return game_ms_; });
    LocalTime::SetClock([this] { return device_utc_ms_; });
    LocalTime::SetZone(LocalTime::FixedZone(2 * 3600));
    engine::net::RegisterNetModule();
    clock_ = LV_ClockMgr::Instance();
    ASSERT_NE(clock_, nullptr);
    clock_->SetURLs({kFirst, kSecond});
  }
  void TearDown() override {
    engine::DestroyImmediate(clock_->sceneObject());
    LocalTime::Reset();
    LV_ClockMgr::SetClocks(nullptr, nullptr);
    engine::net::SetTransport(nullptr);
    engine::net::SetRequestClock(nullptr);
    engine::net::SetReachability(engine::net::NetworkReachability::ViaLocalArea);
  }
  // One engine frame: publish, then the clock's update.
  void Frame(int64_t ms = 16) {
    real_ms_ += ms;
    game_ms_ += ms;
    world_.StepFrame();
  }
  LV_ClockMgr::Action Record(std::vector<TimeResult>& out) {
    return [&out](const TimeResult& r) { out.push_back(r); };
  }

  testing_support::TestWorld world_;
  ScriptedTransport* transport_ = nullptr;
  LV_ClockMgr* clock_ = nullptr;
  int64_t real_ms_ = 0, game_ms_ = 0;
  // 2025-06-15 12:00 UTC: 14:00 local in the +2 h zone.
  int64_t device_utc_ms_ = DateTime::Of(2025, 6, 15, 12, 0, 0).ToUnixMs();
};

TEST_F(ClockMgr, ReadsHttpDatesAsUtcAndGivesLocalTime) {
  struct Case {
    const char* text;
    DateTime local;  // zero date: refused
  };
  const Case cases[] = {
      {"Tue, 15 Nov 1994 08:12:31 GMT", DateTime::Of(1994, 11, 15, 10, 12, 31)},
      {"Sun, 31 Dec 2023 23:59:59 GMT", DateTime::Of(2024, 1, 1, 1, 59, 59)},
      {"", DateTime()},
      {"Wed, 15 Nov 1994 08:12:31 GMT", DateTime()},  // wrong day of the week
      {"Tue, 15 Nov 1994 08:12:31 UTC", DateTime()},  // not the GMT pattern
      {"Tue, 15 Foo 1994 08:12:31 GMT", DateTime()},
      {"Tue, 31 Nov 1994 08:12:31 GMT", DateTime()},  // no such day
      {"Tue, 15 Nov 1994 8:12:31 GMT", DateTime()},
      {"Tuesday, 15-Nov-94 08:12:31 GMT", DateTime()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(LV_ClockMgr::GetDateFromString(c.text), c.local);
  }
}

TEST_F(ClockMgr, TimeValueStartsAtTheDeviceTimeAndOnlyMovesForward) {
  const DateTime first = clock_->TimeValue();
  EXPECT_EQ(first, DateTime::Of(2025, 6, 15, 14, 0, 0));
  device_utc_ms_ += 3'600'000;
  EXPECT_EQ(clock_->TimeValue(), first);  // stays until a later value is written
  clock_->SetTimeValue(first.AddSeconds(-60));
  EXPECT_EQ(clock_->TimeValue(), first);
  clock_->SetTimeValue(first.AddSeconds(60));
  EXPECT_EQ(clock_->TimeValue(), first.AddSeconds(60));
}

TEST_F(ClockMgr, AFailingFirstEndpointFallsToTheSecondAndTheWatchdogStaysSilent) {
  transport_->Script(kFirst, Answer{.status = 503, .chunks = {"busy"}});
  transport_->Script(kSecond, DateAnswer("Mon, 16 Jun 2025 09:00:00 GMT"));
  std::vector<TimeResult> answers;
  clock_->GetCurTime(Record(answers), 5000);
  for (int i = 0; i < 400; ++i) Frame();  // well past the watchdog
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(answers[0].IsSuc);
  EXPECT_EQ(answers[0].CurDateTime, DateTime::Of(2025, 6, 16, 11, 0, 0));
  EXPECT_EQ(transport_->RequestCount(kFirst), 1);
  EXPECT_EQ(transport_->RequestCount(kSecond), 1);
  EXPECT_EQ(clock_->PendingFetches(), 0u);
}

TEST_F(ClockMgr, EveryEndpointFailingOrNoDateAnswersWithTheCurrentValue) {
  transport_->Script(kFirst, Answer{.chunks = {"no date header"}});
  transport_->Script(kSecond, DateAnswer("garbage"));
  std::vector<TimeResult> answers;
  clock_->GetCurTime(Record(answers), 5000);
  for (int i = 0; i < 10; ++i) Frame();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_FALSE(answers[0].IsSuc);
  EXPECT_EQ(answers[0].CurDateTime, DateTime::Of(2025, 6, 15, 14, 0, 0));
}

TEST_F(ClockMgr, TheWatchdogAnswersAfterItsTimeOutInMilliseconds) {
  transport_->Script(kFirst, Answer{.never = true});
  for (int timeout : {999, 1500}) {
    SCOPED_TRACE(timeout);
    std::vector<TimeResult> answers;
    const int64_t start = real_ms_;
    clock_->GetCurTime(Record(answers), timeout);
    Frame();
    EXPECT_TRUE(answers.empty()) << "a time-out under a second must not fire at once";
    while (answers.empty() && real_ms_ - start < 10'000) Frame(10);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].IsSuc);
    EXPECT_GE(real_ms_ - start, timeout);
    EXPECT_LE(real_ms_ - start, timeout + 20);
  }
}

TEST_F(ClockMgr, ASecondRequestWhileOneIsPendingKeepsBothAnswers) {
  transport_->Script(kFirst, Answer{.never = true});
  transport_->Script(kSecond, DateAnswer("Mon, 16 Jun 2025 09:00:00 GMT"));
  std::vector<TimeResult> slow, quick;
  clock_->SetURLs({kFirst});
  clock_->GetCurTime(Record(slow), 3000);
  Frame();
  clock_->SetURLs({kSecond});
  clock_->GetCurTime(Record(quick), 3000);
  for (int i = 0; i < 5; ++i) Frame();
  ASSERT_EQ(quick.size(), 1u);
  EXPECT_TRUE(quick[0].IsSuc);
  EXPECT_TRUE(slow.empty());
  for (int i = 0; i < 300; ++i) Frame();
  ASSERT_EQ(slow.size(), 1u);  // its own watchdog answered it
  EXPECT_FALSE(slow[0].IsSuc);
  EXPECT_EQ(slow[0].CurDateTime, DateTime::Of(2025, 6, 16, 11, 0, 0));  // the value learned meanwhile
  EXPECT_EQ(quick.size(), 1u);
}

TEST_F(ClockMgr, WithoutNetworkTheDeviceTimeAnswersAtOnceButNeverMovesBack) {
  transport_->Script(kFirst, DateAnswer("Mon, 16 Jun 2025 09:00:00 GMT"));
  std::vector<TimeResult> answers;
  clock_->GetCurTime(Record(answers), 5000);
  for (int i = 0; i < 5; ++i) Frame();
  ASSERT_EQ(answers.size(), 1u);

  // The device clock was set back by a day; a request without network keeps the network date.
  device_utc_ms_ -= 86'400'000;
  engine::net::SetReachability(engine::net::NetworkReachability::NotReachable);
  clock_->GetCurTime(Record(answers), 5000);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_FALSE(answers[1].IsSuc);
  EXPECT_EQ(answers[1].CurDateTime, DateTime::Of(2025, 6, 16, 11, 0, 0));
  clock_->GetCurTime(nullptr, 5000);  // nothing to answer, nothing happens
  EXPECT_EQ(transport_->RequestCount(kFirst), 1);

  // A device clock that moved on is taken.
  device_utc_ms_ += 3 * 86'400'000;
  clock_->GetCurTime(Record(answers), 5000);
  EXPECT_EQ(answers[2].CurDateTime, DateTime::Of(2025, 6, 17, 14, 0, 0));
}

TEST_F(ClockMgr, ADaylightSavingChangeDoesNotFreezeNow) {
  // A zone one hour ahead until the learned instant, then none: local wall time steps back an hour.
  const int64_t change = DateTime::Of(2025, 10, 26, 1, 0, 0).ToUnixMs() / 1000;
  LocalTime::SetZone([change](int64_t utc) { return utc < change ? 3600 : 0; });
  clock_->SetTimeValue(DateTime::Of(2025, 10, 26, 1, 30, 0));  // 00:30 UTC
  transport_->Script(kFirst, DateAnswer("Sun, 26 Oct 2025 01:10:00 GMT"));
  clock_->GetCurTime(nullptr, 5000);
  for (int i = 0; i < 5; ++i) Frame();
  // 01:10 UTC is 01:10 local now: earlier on the wall than 01:30, but later in fact, so it is taken.
  EXPECT_EQ(clock_->TimeValue(), DateTime::Of(2025, 10, 26, 1, 10, 0));
}

TEST_F(ClockMgr, RefreshAsksEveryPeriodOfGameTimeOnlyOnce) {
  transport_->Script(kFirst, DateAnswer("Mon, 16 Jun 2025 09:00:00 GMT"));
  clock_->StartRefreshTime(30.f);
  clock_->StartRefreshTime(30.f);
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(transport_->RequestCount(kFirst), 1);
  EXPECT_EQ(clock_->TimeValue(), DateTime::Of(2025, 6, 16, 11, 0, 0));
  for (int i = 0; i < 10; ++i) Frame(3000);
  EXPECT_EQ(transport_->RequestCount(kFirst), 2);
  // Game time standing still (app in the background) holds the refresh back.
  for (int i = 0; i < 100; ++i) {
    real_ms_ += 1000;
    world_.StepFrame();
  }
  EXPECT_EQ(transport_->RequestCount(kFirst), 2);
}

TEST(ClockMgrValue, FindsTheFirstShortestRunBetweenPatterns) {
  EXPECT_EQ(LV_ClockMgr::GetValue("a<b>1</b><b>2</b>", "<b>", "</b>"), "1");
  EXPECT_EQ(LV_ClockMgr::GetValue("x=\nline\n;", "x=", ";"), "\nline\n");
  EXPECT_EQ(LV_ClockMgr::GetValue("nothing", "<b>", "</b>"), "");
  testing_support::TestWorld world;
  world.ExpectLog(engine::LogType::Error, "bad pattern");
  EXPECT_EQ(LV_ClockMgr::GetValue("abc", "(", ")"), "");  // a bad pattern logs and finds nothing
}

}  // namespace
