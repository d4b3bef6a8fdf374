// The download processors over libcurl against loopback servers (real sockets: outcome and order only). The game
// clock is moved by hand, so time-outs are exact whatever the machine's speed.
// Scripts are written with designated initializers that leave the other fields at their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <thread>

#include "engine/net/curl_transport.h"
#include "engine/net/net_errors.h"
#include "engine/net/reachability.h"
#include "engine/net/web_request.h"
#include "storage/LV_ConnectLoader.h"
#include "storage/LV_UrlDef.h"
#include "engine/core/destroy.h"
#include "support/loopback_server.h"
#include "support/test_world.h"

namespace {

using Script = testsupport::LoopbackServer::Script;
using Framing = testsupport::LoopbackServer::Framing;

// A copy of what a finish listener was told, so the checks do not depend on how long the request
// object lives. A retry of -1 means that no listener was called.
struct Seen {
  int calls = 0;
  bool abort = false, timeout = false;
  std::optional<std::string> error;
  std::string body;
  int retry = -1;
};

class ConnectLoaderLoopbackThreads : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::net::SetTransport(
        std::make_unique<engine::net::CurlTransport>(engine::net::CurlTransport::Options{.loopback_only = true}));
    saved_ = NetLoadClocks::Current();
    // The first clock moves only when a test changes game_ms_, so a slow machine cannot cause a
    // time-out. The second one stands at zero.
    NetLoadClocks::Current() = {[this] { return game_ms_; }, [] { return 0.0; }};
    // The order matters: the first server gets the first attempt and the second one gets the
    // retry.
    ASSERT_TRUE(LV_UrlDef::SetContentHosts({first_.Host(), second_.Host()}));
    loader_ = LV_ConnectLoader::Instance();
    ASSERT_NE(loader_, nullptr);
  }
  void TearDown() override {
    // The loader goes first, while the transport and the replaced clocks are still there, because
    // ending it may still finish running requests and call their listeners.
    engine::DestroyImmediate(loader_->sceneObject());
    LV_UrlDef::ResetContentHosts();
    NetLoadClocks::Current() = saved_;
    engine::net::SetTransport(nullptr);
  }
  // Frames (2 ms of real time each) until done, failing after 10 s.
  void PumpUntil(const std::function<bool()>& done) {
    // Measured in real time, since the game clock stands still here and could not end the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      // A failed ASSERT leaves only this helper. The calling test continues and then fails at its
      // own checks.
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "pump ran out";
      world_.StepFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  NetLoadFinishListener Listener(Seen& s) {
    return NetLoadFinishListener([&s](LV_ConnectLoadPull& r, int) {
      ++s.calls;
      s.abort = r.isAbort();
      s.timeout = r.isTimeout();
      s.error = r.error();
      s.retry = r.retryCount();
      // Without a body the text stays empty, which the time-out tests use to show that partial
      // data is not handed over.
      if (r.bytes()) s.body.assign(r.bytes()->begin(), r.bytes()->end());
    });
  }

  // A deque keeps earlier references valid when it grows at the end; a vector could move the
  // records that listeners still point to.
  Seen& NewSeen() { return seen_.emplace_back(); }

  std::deque<Seen> seen_;
  testsupport::LoopbackServer first_, second_;
  testing_support::TestWorld world_;
  LV_ConnectLoader* loader_ = nullptr;
  int64_t game_ms_ = 0;
  NetLoadClocks saved_;
};

TEST_F(ConnectLoaderLoopbackThreads, AFailedHostIsRetriedOnTheNext) {
  const std::string path = "/Quenlow/1.0/ImageDatas/p.lv";
  second_.PutFile(path, "picture");  // the first host answers 404
  Seen& seen = NewSeen();
  loader_->Load(LV_Url(path), LV_LoadSort::Normal, Listener(seen));
  PumpUntil([&] { return seen.calls > 0; });
  EXPECT_FALSE(seen.error.has_value()) << seen.error.value_or("");
  EXPECT_EQ(seen.body, "picture");
  // One retry and one request per server: the 404 moved the download to the next host, which then
  // succeeded.
  EXPECT_EQ(seen.retry, 1);
  EXPECT_EQ(first_.RequestCount(path), 1);
  EXPECT_EQ(second_.RequestCount(path), 1);
}

TEST_F(ConnectLoaderLoopbackThreads, JoinedRequestsShareOneTransfer) {
  first_.SetScript("/held", Script{.body = "shared", .hold = true});
  Seen& a = NewSeen();
  Seen& b = NewSeen();
  loader_->Load(LV_Url("/held"), LV_LoadSort::Normal, Listener(a));
  // Waits until the request has reached the server. The held answer keeps that transfer running,
  // so the second Load finds it and joins it.
  PumpUntil([&] { return first_.RequestCount("/held") == 1; });
  loader_->Load(LV_Url("/held"), LV_LoadSort::Normal, Listener(b));
  first_.Release("/held");
  PumpUntil([&] { return a.calls && b.calls; });
  EXPECT_EQ(a.body, "shared");
  EXPECT_EQ(b.body, "shared");
  EXPECT_EQ(first_.RequestCount("/held"), 1);
}

TEST_F(ConnectLoaderLoopbackThreads, AStallUnderTheLimitResumesAndOneOverItTimesOut) {
  const std::string body(20'000, 'b');
  first_.SetScript("/resume", Script{.body = body, .stall_after = 5'000, .framing = Framing::Chunked});
  Seen& resumed = NewSeen();
  loader_->LoadWithoutRetry(LV_Url("/resume"), LV_LoadSort::Normal, Listener(resumed));
  // Progress above zero proves that data has arrived, so the clock jump below counts as a gap
  // after data and not as a wait for the first byte.
  PumpUntil([&] { return !loader_->runningRequests().empty() && loader_->runningRequests()[0]->lastProgress() > 0; });
  game_ms_ += 4'900;  // a silent gap just under the 5 s limit
  first_.Release("/resume");
  PumpUntil([&] { return resumed.calls > 0; });
  EXPECT_FALSE(resumed.error.has_value()) << resumed.error.value_or("");
  EXPECT_EQ(resumed.body.size(), body.size());

  first_.SetScript("/stuck", Script{.body = body, .stall_after = 5'000});
  Seen& stuck = NewSeen();
  loader_->LoadWithoutRetry(LV_Url("/stuck"), LV_LoadSort::Normal, Listener(stuck));
  PumpUntil([&] { return !loader_->runningRequests().empty() && loader_->runningRequests()[0]->lastProgress() > 0; });
  // The game clock now stands at 4,900 + 5,001 = 9,901 ms, but this request received its last data
  // at 4,900, so only its own gap of 5,001 ms is over the limit.
  game_ms_ += 5'001;
  PumpUntil([&] { return stuck.calls > 0; });
  EXPECT_TRUE(stuck.timeout);
  EXPECT_TRUE(stuck.body.empty());
  first_.Release("/stuck");
}

TEST_F(ConnectLoaderLoopbackThreads, ATimeOutFromTheStartEndsAReceivingDownload) {
  // At 100 bytes every 5 ms the 50,000 bytes take about 2.5 s of real time, so the download is
  // still receiving when the clock jumps.
  first_.SetScript("/drip", Script{.body = std::string(50'000, 'd'), .drip_bytes = 100, .drip_ms = 5});
  Seen& seen = NewSeen();
  loader_->LoadWithoutRetry(LV_Url("/drip"), LV_LoadSort::Independent2, LV_ConnectLoadOutOfTime::FromStartTime(7),
                            Listener(seen));
  PumpUntil([&] { return !loader_->runningRequests().empty() && loader_->runningRequests()[0]->lastProgress() > 0; });
  game_ms_ += 7'001;  // data keeps coming, but the download started more than 7 s ago
  PumpUntil([&] { return seen.calls > 0; });
  EXPECT_TRUE(seen.timeout);
  EXPECT_TRUE(seen.body.empty());
}

TEST_F(ConnectLoaderLoopbackThreads, WithoutNetworkNothingIsAskedAndNothingRetried) {
  first_.PutFile("/x", "x");
  engine::net::SetReachability(engine::net::NetworkReachability::NotReachable);
  Seen& seen = NewSeen();
  loader_->Load(LV_Url("/x"), LV_LoadSort::Normal, Listener(seen));
  PumpUntil([&] { return seen.calls > 0; });
  EXPECT_EQ(seen.error, engine::net::errors::kNoInternet);
  // Having no network counts as final: the request ends at its first attempt and the server sees
  // nothing.
  EXPECT_EQ(seen.retry, 0);
  EXPECT_EQ(first_.RequestCount("/x"), 0);
  // Reachability is process-wide and the tear-down does not reset it, so the test has to.
  engine::net::SetReachability(engine::net::NetworkReachability::ViaLocalArea);
}

TEST_F(ConnectLoaderLoopbackThreads, AbortWhileRunningAndWhileQueued) {
  first_.SetScript("/a", Script{.hold = true});
  Seen& running = NewSeen();
  loader_->Load(LV_Url("/a"), LV_LoadSort::Independent, Listener(running));
  Seen& queued = NewSeen();
  loader_->Load(LV_Url("/b"), LV_LoadSort::Independent, Listener(queued));  // the one Independent worker is busy
  // Only /a can reach the server. Once it has, one request is known to be running and the other
  // still waiting.
  PumpUntil([&] { return first_.RequestCount("/a") == 1; });
  loader_->AbortNetLoadRequest(LV_Url("/b"));
  loader_->AbortNetLoadRequest(LV_Url("/a"));
  PumpUntil([&] { return running.calls && queued.calls; });
  EXPECT_TRUE(running.abort);
  EXPECT_EQ(running.error, engine::net::errors::kAborted);
  EXPECT_TRUE(queued.abort);
  // The error tells the two cases apart: this request was given up before it was sent, which the
  // request count of 0 confirms.
  EXPECT_EQ(queued.error, "abortInQueue");
  EXPECT_EQ(first_.RequestCount("/b"), 0);
  first_.Release("/a");
}

}  // namespace
