// The download processors against the frame-exact scripted transport: each Frame() moves the game clock, publishes
// the transport's step and resumes every worker once.
// Scripts are written with designated initializers that leave the other fields at their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include "storage/LV_ConnectLoader.h"

#include <gtest/gtest.h>

#include <deque>

#include "engine/core/destroy.h"
#include "engine/net/net_errors.h"
#include "engine/net/reachability.h"
#include "engine/net/scripted_transport.h"
#include "engine/net/web_request.h"
#include "engine/render/image_codec.h"
#include "storage/LV_ConnectFakeTraffic.h"
#include "storage/LV_ConnectLoadCallbackDef.h"
#include "storage/LV_UrlDef.h"
#include "storage/NetLoadReport.h"
#include "support/test_world.h"

namespace {

using engine::net::ScriptedTransport;
using Answer = ScriptedTransport::Answer;
namespace errors = engine::net::errors;

// What one finish listener saw.
struct Seen {
  int calls = 0;
  // Listeners are numbered from 0 in the order in which they joined, so -1 means not called.
  int index = -1;
  bool abort = false;
  bool timeout = false;
  std::optional<std::string> error;
  size_t bytes = 0;
  // Kept apart from the size, because an empty body and no body would both give 0 bytes.
  bool has_bytes = false;
  int retry = -1;
  float last_progress = 0;
  std::vector<float> progress;
};

// One call of the report sender, without its two float arguments.
struct Report {
  NetLoadReport::Type type;
  std::string cdn, file, error;
  int retry;
};

// Surrounds the loader with a scripted transport, two clocks set by hand, two content hosts and
// recorders for reports and events. Nearly all of this replaces process-wide state, so it is in
// place before the loader is created and is put back only after the loader is gone.
class ConnectLoader : public ::testing::Test {
 protected:
  void SetUp() override {
    auto t = std::make_unique<ScriptedTransport>();
    // The transport is handed over in the next statement. This pointer stays usable until the
    // tear-down removes the transport.
    transport_ = t.get();
    engine::net::SetTransport(std::move(t));
    engine::net::SetRequestClock([this] { return real_ms_; });
    engine::net::SetReachability(engine::net::NetworkReachability::ViaLocalArea);
    saved_clocks_ = NetLoadClocks::Current();
    // The first clock is game time in milliseconds, which the time-outs follow; the second is real
    // time in seconds.
    NetLoadClocks::Current() = {[this] { return game_ms_; }, [this] { return real_ms_ / 1000.0; }};
    // First attempts go to cdn-a, index 0, and the first retry goes to cdn-b.
    ASSERT_TRUE(LV_UrlDef::SetContentHosts({"cdn-a", "cdn-b"}));
    NetLoadReport::SetSender([this](NetLoadReport::Type type, const std::string& cdn, const std::string& file, float,
                                    float, int retry, const std::string& error) {
      reports_.push_back({type, cdn, file, error, retry});
    });
    // The subscription lives as long as the returned connection is kept. The handlers write into
    // this fixture, so the tear-down drops both connections.
    on_success_ = LV_ConnectLoadCallbackDef::onNetLoadSuccess.Connect(
        [this](const NetLoadSuccessArgs& a) { successes_.push_back(a); });
    on_failed_ = LV_ConnectLoadCallbackDef::onNetLoadFailed.Connect(
        [this](const NetLoadFailedArgs& a) { failures_.push_back(a); });
    engine::net::RegisterNetModule();
    loader_ = LV_ConnectLoader::Instance();
    ASSERT_NE(loader_, nullptr);
  }
  void TearDown() override {
    // Destroying the loader may still finish running requests, so the transport and the recorders
    // must exist at this point. The pointer is null if a test has already destroyed the loader
    // itself.
    if (loader_) engine::DestroyImmediate(loader_->sceneObject());
    on_success_ = {};
    on_failed_ = {};
    NetLoadReport::SetSender(nullptr);
    LV_UrlDef::ResetContentHosts();
    NetLoadClocks::Current() = saved_clocks_;
    engine::net::SetTransport(nullptr);
    engine::net::SetRequestClock(nullptr);
    engine::net::SetReachability(engine::net::NetworkReachability::ViaLocalArea);
  }

  // One engine frame: its publish phase brings the requests up to date, then the loader's update runs the workers.
  void Frame(int64_t ms = 100) {
    // Both clocks move before the frame runs, so a worker resumed in it already sees the new time.
    // Frame(0) runs a frame without letting time pass.
    game_ms_ += ms;
    real_ms_ += ms;
    world_.StepFrame();
  }
  // A listener's record that outlives the loader (tear-down may still tell listeners of running requests).
  Seen& NewSeen() { return seen_.emplace_back(); }
  // Frames until every listener was called or the bound is hit.
  void RunUntil(const std::function<bool()>& done, int max_frames = 1000, int64_t ms = 100) {
    // The condition is tested before each frame, so a wait that is already satisfied costs no
    // time. The timing checks depend on this.
    for (int i = 0; i < max_frames && !done(); ++i) Frame(ms);
    ASSERT_TRUE(done()) << "still waiting after " << max_frames << " frames";
  }

  // The record is bound by reference and has to outlive the request, which is why tests take it
  // from NewSeen and not from a local variable.
  NetLoadFinishListener Listener(Seen& seen) {
    return NetLoadFinishListener([&seen](LV_ConnectLoadPull& r, int index) {
      ++seen.calls;
      seen.index = index;
      seen.abort = r.isAbort();
      seen.timeout = r.isTimeout();
      seen.error = r.error();
      seen.has_bytes = r.bytes() != nullptr;
      seen.bytes = r.bytes() ? r.bytes()->size() : 0;
      seen.retry = r.retryCount();
    });
  }
  NetLoadProgressListener Progress(Seen& seen) {
    return NetLoadProgressListener([&seen](float p) { seen.progress.push_back(p); });
  }
  // The transport is scripted and counted by full URL, so these give the address that a path gets
  // on each host.
  static std::string A(const std::string& path) { return "http://cdn-a" + path; }
  static std::string B(const std::string& path) { return "http://cdn-b" + path; }

  std::deque<Seen> seen_;
  testing_support::TestWorld world_;
  ScriptedTransport* transport_ = nullptr;
  LV_ConnectLoader* loader_ = nullptr;
  int64_t game_ms_ = 0;
  int64_t real_ms_ = 0;
  NetLoadClocks saved_clocks_;
  std::vector<Report> reports_;
  std::vector<NetLoadSuccessArgs> successes_;
  std::vector<NetLoadFailedArgs> failures_;
  engine::ScopedConnection on_success_, on_failed_;
};

TEST_F(ConnectLoader, SuccessReachesListenersEventsAndTheReport) {
  // Two chunks of three bytes make the 6 bytes expected below.
  transport_->Script(A("/Quenlow/1.0/ImageDatas/p1.lv"), Answer{.chunks = {"abc", "def"}});
  Seen& seen = NewSeen();
  loader_->Load(LV_Url("/Quenlow/1.0/ImageDatas/p1.lv"), LV_LoadSort::Normal, Listener(seen), Progress(seen));
  RunUntil([&] { return seen.calls > 0; });
  EXPECT_EQ(seen.calls, 1);
  EXPECT_EQ(seen.index, 0);
  EXPECT_FALSE(seen.error.has_value());
  EXPECT_EQ(seen.bytes, 6u);
  ASSERT_FALSE(seen.progress.empty());
  EXPECT_FLOAT_EQ(seen.progress.back(), 1.f);
  // Progress may repeat a value but must not go back, and it has to end at exactly 1.
  EXPECT_TRUE(std::is_sorted(seen.progress.begin(), seen.progress.end()));
  ASSERT_EQ(successes_.size(), 1u);
  EXPECT_EQ(successes_[0].loadByteCount, 6);
  EXPECT_EQ(successes_[0].url, A("/Quenlow/1.0/ImageDatas/p1.lv"));
  EXPECT_EQ(successes_[0].cdnIndex, 0);
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_EQ(reports_[0].type, NetLoadReport::Type::Success);
  // The report splits the address: the scheme and host go into one field and only the last part of
  // the path into the other.
  EXPECT_EQ(reports_[0].cdn, "http://cdn-a");
  EXPECT_EQ(reports_[0].file, "p1.lv");
  EXPECT_TRUE(loader_->runningRequests().empty());
}

TEST_F(ConnectLoader, FailuresRetryFiveTimesAlternatingHostsUnlessNoNetOrNoRetry) {
  struct Case {
    const char* name;
    bool no_net;
    bool without_retry;
    int attempts;
    int retry_seen;
  };
  // The attempts are the first try plus the retries: five retries make six attempts. Having no
  // network, or asking for no retry, stops after the first.
  const Case cases[] = {
      {"server error", false, false, 6, 5},
      {"no network", true, false, 1, 0},
      {"without retry", false, true, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own path, because the transport's request counts add up over the whole
    // test.
    const std::string path = std::string("/Quenlow/1.0/") + (c.no_net ? "n" : c.without_retry ? "w" : "e") + ".lv";
    transport_->Script(A(path), Answer{.status = 404, .chunks = {"no"}});
    transport_->Script(B(path), Answer{.status = 500, .chunks = {"no"}});
    engine::net::SetReachability(c.no_net ? engine::net::NetworkReachability::NotReachable
                                          : engine::net::NetworkReachability::ViaCarrier);
    // Emptied so that the size check below counts this case alone.
    reports_.clear();
    Seen& seen = NewSeen();
    if (c.without_retry) {
      loader_->LoadWithoutRetry(LV_Url(path), LV_LoadSort::Normal, Listener(seen));
    } else {
      loader_->Load(LV_Url(path), LV_LoadSort::Normal, Listener(seen));
    }
    RunUntil([&] { return seen.calls > 0; });
    // Extra frames after the end would expose a second listener call or a retry that should not
    // happen.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.retry, c.retry_seen);
    EXPECT_FALSE(seen.has_bytes);
    EXPECT_EQ(transport_->RequestCount(A(path)) + transport_->RequestCount(B(path)), c.no_net ? 0 : c.attempts);
    if (!c.no_net) {
      // Six attempts alternate A, B, A, B, A, B, so (6 + 1) / 2 = 3 go to the first host and 6 / 2
      // = 3 to the second. A single attempt gives 1 and 0.
      EXPECT_EQ(transport_->RequestCount(A(path)), (c.attempts + 1) / 2);
      EXPECT_EQ(transport_->RequestCount(B(path)), c.attempts / 2);
    }
    // The listener gets the error of the last attempt. The sixth one goes to the second host and
    // ends with 500, while a single attempt ends with the first host's 404.
    EXPECT_EQ(seen.error, c.no_net          ? std::string(errors::kNoInternet)
                          : c.attempts == 6 ? "HTTP/1.1 500 Internal Server Error"
                                            : "HTTP/1.1 404 Not Found");
    // A request is reported once when it finally ends, not once per failed attempt.
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0].type, NetLoadReport::Type::Failed);
    EXPECT_EQ(reports_[0].retry, c.retry_seen);
  }
}

TEST_F(ConnectLoader, TimeOutsFollowTheProcessorDefaultsOnTheGameClock) {
  struct Case {
    const char* name;
    LV_LoadSort priority;
    LV_ConnectLoadOutOfTime timeouts;
    int64_t frame_ms;
    Answer answer;
    bool times_out;
    int64_t at_least_ms;  // game time that must pass before the time-out
    // The 300 ms above the limit leave room for three frames, in which the request is taken up and
    // the passed limit is noticed.
    int64_t at_most_ms;
  };
  // At 100 ms per frame this lasts 14 s, longer than the 7 s and 10 s limits, without ever being
  // silent. Only a limit counted from the start can end it.
  std::vector<std::string> trickle(140, "x");  // a byte per frame
  std::vector<std::string> slow(6, "x");       // a byte per 6 s frame: 30 s in all
  // With no limits given, the processor's own apply: the normal one stops 10 s after the start or
  // 5 s after the last data. The background one allows 7 s of silence and lets a 30 s download
  // finish. In the row with 1.5 s frames the request is sent at 1,500 ms and found over its 1 s
  // limit at 3,000 ms, so both bounds are 3,000.
  const Case cases[] = {
      {"normal, receiving, over 10 s from start", LV_LoadSort::Normal, LV_ConnectLoadOutOfTime::None(), 100,
       Answer{.chunks = trickle}, true, 10'000, 10'300},
      {"normal, silent, over 5 s since data", LV_LoadSort::Normal, LV_ConnectLoadOutOfTime::None(), 100,
       Answer{.never = true}, true, 5'000, 5'300},
      {"background, gaps of 6 s", LV_LoadSort::Background, LV_ConnectLoadOutOfTime::None(), 6'000,
       Answer{.chunks = slow}, false, 0, 0},
      {"background, silent, over 7 s", LV_LoadSort::Background, LV_ConnectLoadOutOfTime::None(), 100,
       Answer{.never = true}, true, 7'000, 7'300},
      {"independent2, 7 s from start ignores gaps", LV_LoadSort::Independent2,
       LV_ConnectLoadOutOfTime::FromStartTime(7), 100, Answer{.chunks = trickle}, true, 7'000, 7'300},
      {"1 s since data, 1.5 s gap is over it", LV_LoadSort::Independent,
       LV_ConnectLoadOutOfTime::FromLastReceiveTime(1), 1'500, Answer{.never = true}, true, 3'000,
       3'000},  // sent in the first frame, over at the next
      {"1 s from start, done within 300 ms", LV_LoadSort::Independent, LV_ConnectLoadOutOfTime::FromStartTime(1), 100,
       Answer{.chunks = {"a", "b", "c"}}, false, 0, 0},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = "/t/" + std::to_string(n++);
    transport_->Script(A(path), c.answer);
    Seen& seen = NewSeen();
    // The game clock runs on from case to case, so the time is taken relative to this point.
    const int64_t start = game_ms_;
    loader_->LoadWithoutRetry(LV_Url(path), c.priority, c.timeouts, Listener(seen));
    RunUntil([&] { return seen.calls > 0; }, 400, c.frame_ms);
    const int64_t took = game_ms_ - start;
    EXPECT_EQ(seen.timeout, c.times_out);
    // A time-out ends the request by aborting it, so both flags are set.
    EXPECT_EQ(seen.abort, c.times_out);
    if (c.times_out) {
      EXPECT_GE(took, c.at_least_ms);
      EXPECT_LE(took, c.at_most_ms);
      // The listener sees the error of the abort, while the report names the time-out. A listener
      // that needs the cause has to look at the timeout flag.
      EXPECT_EQ(seen.error, errors::kAborted);
      EXPECT_EQ(reports_.back().error, errors::kTimeout);
      EXPECT_EQ(failures_.back().type, NetLoadFailedArgs::Type::Timeout);
      // An answer that never comes would keep its transfer open if the time-out did not close it.
      EXPECT_EQ(transport_->OpenTransfers(), 0u);
    } else {
      EXPECT_FALSE(seen.error.has_value());
    }
  }
}

TEST_F(ConnectLoader, PausedGameClockNeverTimesOut) {
  transport_->Script(A("/p"), Answer{.never = true});
  Seen& seen = NewSeen();
  loader_->Load(LV_Url("/p"), LV_LoadSort::Normal, Listener(seen));
  // At the usual 100 ms these frames would make 60 s, far over both limits of the normal
  // processor.
  for (int i = 0; i < 600; ++i) Frame(0);  // time scale 0: game time stands still
  EXPECT_EQ(seen.calls, 0);
  // Tearing the manager down ends the running request once, as given up, without retry.
  engine::DestroyImmediate(loader_->sceneObject());
  // Cleared so that the tear-down does not destroy the loader a second time.
  loader_ = nullptr;
  EXPECT_EQ(seen.calls, 1);
  EXPECT_TRUE(seen.abort);
  EXPECT_EQ(transport_->RequestCount(A("/p")), 1);
}

TEST_F(ConnectLoader, JoiningOnePathMakesOneDownloadWithListenerIndices) {
  transport_->Script(A("/j"), Answer{.chunks = {"1", "2", "3"}});
  Seen& first = NewSeen();
  Seen& second = NewSeen();
  Seen& independent = NewSeen();
  loader_->Load(LV_Url("/j"), LV_LoadSort::Normal, Listener(first));
  // One frame starts the download, so the next Load meets a running request and not a waiting one.
  Frame();
  ASSERT_EQ(loader_->runningRequests().size(), 1u);
  loader_->Load(LV_Url("/j"), LV_LoadSort::Independent, Listener(second));  // running: joined whatever the priority
  RunUntil([&] { return first.calls && second.calls; });
  EXPECT_EQ(transport_->RequestCount(A("/j")), 1);
  EXPECT_EQ(first.index, 0);
  EXPECT_EQ(second.index, 1);
  // The second listener joined after the download had begun and still receives the whole body.
  EXPECT_EQ(second.bytes, 3u);

  // Waiting in the normal queue: an Independent ask searches only its own queue, so it downloads again.
  for (int i = 0; i < 5; ++i) loader_->Load(LV_Url("/busy" + std::to_string(i)), LV_LoadSort::Normal, nullptr);
  transport_->Script(A("/k"), Answer{.chunks = {"k"}});
  Seen& normal = NewSeen();
  loader_->Load(LV_Url("/k"), LV_LoadSort::Normal, Listener(normal));
  // The independent processor has a free worker of its own, so this download does not wait for the
  // busy normal ones.
  loader_->Load(LV_Url("/k"), LV_LoadSort::Independent, Listener(independent));
  RunUntil([&] { return normal.calls && independent.calls; }, 2000);
  EXPECT_EQ(transport_->RequestCount(A("/k")), 2);
}

TEST_F(ConnectLoader, GivingUpARunningJoinedDownloadDropsOnlyThatUsersInterest) {
  transport_->Script(A("/g"), Answer{.chunks = {"a", "b", "c", "d"}});
  Seen& s0 = NewSeen();
  Seen& s1 = NewSeen();
  Seen& s2 = NewSeen();
  loader_->Load(LV_Url("/g"), LV_LoadSort::Normal, Listener(s0));
  Frame();
  loader_->Load(LV_Url("/g"), LV_LoadSort::Normal, Listener(s1));
  loader_->Load(LV_Url("/g"), LV_LoadSort::Normal, Listener(s2));
  // Three users share the download, so one abort leaves two and the transfer goes on. The call
  // names only the path and not a listener, so all three listeners still get the full 4 bytes.
  loader_->AbortNetLoadRequest(LV_Url("/g"));
  RunUntil([&] { return s0.calls && s1.calls && s2.calls; });
  for (const Seen* s : {&s0, &s1, &s2}) {
    EXPECT_FALSE(s->abort);
    EXPECT_EQ(s->bytes, 4u);
  }

  transport_->Script(A("/h"), Answer{.never = true});
  Seen& h0 = NewSeen();
  Seen& h1 = NewSeen();
  Seen& h2 = NewSeen();
  loader_->Load(LV_Url("/h"), LV_LoadSort::Normal, Listener(h0));
  Frame();
  loader_->Load(LV_Url("/h"), LV_LoadSort::Normal, Listener(h1));
  loader_->Load(LV_Url("/h"), LV_LoadSort::Normal, Listener(h2));
  // Three users need three aborts; only the last one leaves nobody interested and stops the
  // transfer.
  for (int i = 0; i < 3; ++i) loader_->AbortNetLoadRequest(LV_Url("/h"));
  RunUntil([&] { return h0.calls && h1.calls && h2.calls; }, 3);
  for (const Seen* s : {&h0, &h1, &h2}) {
    EXPECT_TRUE(s->abort);
    EXPECT_FALSE(s->timeout);
    EXPECT_EQ(s->error, errors::kAborted);
  }
  EXPECT_EQ(transport_->RequestCount(A("/h")), 1);  // an abort is not retried
  EXPECT_EQ(failures_.back().type, NetLoadFailedArgs::Type::Abort);
  EXPECT_EQ(reports_.back().type, NetLoadReport::Type::Abort);
}

TEST_F(ConnectLoader, GivingUpAWaitingRequestLowersItsUsersAndSkipsItAtZero) {
  for (int i = 0; i < 5; ++i) {
    transport_->Script(A("/w" + std::to_string(i)), Answer{.never = true});
    // A request without a listener is allowed. Each of the five holds a worker for good, because
    // its answer never comes.
    loader_->Load(LV_Url("/w" + std::to_string(i)), LV_LoadSort::Normal, nullptr);
  }
  Frame();
  ASSERT_EQ(loader_->runningRequests().size(), 5u);
  Seen& a = NewSeen();
  Seen& b = NewSeen();
  Seen& c = NewSeen();
  loader_->Load(LV_Url("/q"), LV_LoadSort::Normal, Listener(a));
  loader_->Load(LV_Url("/q"), LV_LoadSort::Normal, Listener(b));
  loader_->Load(LV_Url("/q"), LV_LoadSort::Normal, Listener(c));
  // Lowers the users from three to two. The queue still has one entry, because joined requests are
  // counted once.
  loader_->AbortNetLoadRequest(LV_Url("/q"));
  EXPECT_EQ(loader_->waitingCount(LV_LoadSort::Normal), 1u);
  loader_->AbortNetLoadRequest(LV_Url("/q"));
  // No user is left, but the entry stays in the queue until a worker takes it. Its listeners are
  // told only then, not during this call.
  loader_->AbortNetLoadRequest(LV_Url("/q"));
  // Free a worker: the aborted request is taken and finished as given up in the queue.
  loader_->AbortNetLoadRequest(LV_Url("/w0"));
  RunUntil([&] { return a.calls > 0; }, 5);
  EXPECT_TRUE(a.abort);
  EXPECT_EQ(a.error, "abortInQueue");
  // The third listener is told as well, with its place in the joining order.
  EXPECT_EQ(c.index, 2);
  EXPECT_EQ(transport_->RequestCount(A("/q")), 0);
}

TEST_F(ConnectLoader, QueuesOrderByPriorityAndARetryAskedAgainMovesUp) {
  for (int i = 0; i < 5; ++i) {
    transport_->Script(A("/busy" + std::to_string(i)), Answer{.never = true});
    loader_->Load(LV_Url("/busy" + std::to_string(i)), LV_LoadSort::Normal, nullptr);
  }
  Frame();
  std::vector<std::string> order;
  // The name is captured by value because the listener runs long after this helper has returned;
  // the list is shared by reference.
  auto record = [&](std::string name) {
    return NetLoadFinishListener([&order, name](LV_ConnectLoadPull&, int) { order.push_back(name); });
  };
  loader_->Load(LV_Url("/n1"), LV_LoadSort::Normal, record("n1"));
  loader_->Load(LV_Url("/h1"), LV_LoadSort::High, record("h1"));
  loader_->Load(LV_Url("/n2"), LV_LoadSort::Normal, record("n2"));
  loader_->Load(LV_Url("/t1"), LV_LoadSort::Top, record("t1"));
  loader_->Load(LV_Url("/h2"), LV_LoadSort::High, record("h2"));
  // Normal, High and Top share one queue, so asking for any of them counts all five.
  EXPECT_EQ(loader_->waitingCount(LV_LoadSort::Normal), 5u);
  // One worker at a time frees up, so the queue is served in its order.
  for (const char* p : {"/t1", "/h1", "/h2", "/n1", "/n2"}) transport_->Script(A(p), Answer{.chunks = {"x"}});
  // Only one of the five workers becomes free. With more of them, requests could run side by side
  // and finish in another order.
  loader_->AbortNetLoadRequest(LV_Url("/busy0"));
  RunUntil([&] { return order.size() == 5; }, 200);
  // A higher priority goes first, and equal priorities keep the order in which they were asked: h1
  // before h2, n1 before n2.
  EXPECT_EQ(order, (std::vector<std::string>{"t1", "h1", "h2", "n1", "n2"}));
}

TEST_F(ConnectLoader, ARetryWaitingRequestAskedAgainIsRestoredAtItsNewPriority) {
  // Keep both retry workers busy, so a failed request stays in the retry queue.
  for (int i = 0; i < 2; ++i) {
    const std::string p = "/r" + std::to_string(i);
    // The first attempt fails at once and sends the request to the retry queue. The second attempt
    // then goes to the other host, never ends, and so holds a retry worker.
    transport_->Script(A(p), Answer{.status = 500, .chunks = {""}});
    transport_->Script(B(p), Answer{.never = true});
    loader_->Load(LV_Url(p), LV_LoadSort::Normal, nullptr);
  }
  transport_->Script(A("/x"), Answer{.status = 500, .chunks = {""}});
  transport_->Script(B("/x"), Answer{.chunks = {"ok"}});
  loader_->Load(LV_Url("/x"), LV_LoadSort::Normal, nullptr);
  // The request has failed on the first host and cannot go on, since both retry workers are taken.
  RunUntil([&] { return loader_->retryWaitingCount() == 1; }, 20);
  Seen& seen = NewSeen();
  // Asking again takes the request out of the retry queue and puts it into the normal processor's
  // queue, whose workers are free.
  loader_->Load(LV_Url("/x"), LV_LoadSort::High, Listener(seen));
  EXPECT_EQ(loader_->retryWaitingCount(), 0u);
  EXPECT_EQ(loader_->waitingCount(LV_LoadSort::High), 1u);
  RunUntil([&] { return seen.calls > 0; }, 20);
  EXPECT_FALSE(seen.error.has_value());
  // The count starts again at 0, although one attempt had already failed.
  EXPECT_EQ(seen.retry, 0);
  EXPECT_EQ(transport_->RequestCount(B("/x")), 1);  // the host change of the retry stays
}

TEST_F(ConnectLoader, ProcessorsServeAtMostTheirWorkersAtOnce) {
  struct Case {
    LV_LoadSort priority;
    size_t processor;
    int workers;
  };
  // Each row names a priority, the index of the processor that serves it and its number of
  // workers. Eight requests per row are more than any of them can run at once.
  const Case cases[] = {{LV_LoadSort::Normal, 0, 5},
                        {LV_LoadSort::Independent, 1, 1},
                        {LV_LoadSort::Independent2, 2, 2},
                        {LV_LoadSort::Background, 3, 1}};
  // Runs on over all rows to give 32 different paths; requests for an equal path would be joined
  // and keep fewer workers busy.
  int n = 0;
  for (const auto& c : cases) {
    for (int i = 0; i < 8; ++i) {
      const std::string p = "/c" + std::to_string(n++);
      transport_->Script(A(p), Answer{.never = true});
      loader_->Load(LV_Url(p), c.priority, nullptr);
    }
  }
  Frame();
  Frame();
  for (const auto& c : cases) EXPECT_EQ(loader_->processor(c.processor).busyWorkers(), c.workers);
  // The four processors together run 5 + 1 + 2 + 1 = 9 requests; the other 23 wait.
  EXPECT_EQ(loader_->runningRequests().size(), 9u);
  EXPECT_EQ(loader_->processor(4).name(), "Retry");
}

TEST_F(ConnectLoader, TexturesDecodeAndBundlesCannotBeMade) {
  // One RGBA pixel, encoded here, so that the scripted body is a real PNG the loader can decode.
  const uint8_t pixel[4] = {10, 20, 30, 255};
  engine::EncodeResult encoded = engine::EncodePng(engine::TextureFormat::RGBA32, pixel, 1, 1, 3);
  ASSERT_TRUE(encoded.ok());
  const std::string png(encoded.bytes.begin(), encoded.bytes.end());
  transport_->Script(A("/t.png"), Answer{.chunks = {png}});
  transport_->Script(A("/t.ab"), Answer{.chunks = {"bundle"}});
  // Both hosts need the script, because the failing bundle is tried again on alternating hosts.
  transport_->Script(B("/t.ab"), Answer{.chunks = {"bundle"}});
  // Declared outside the listener, so the texture is still held when the request is gone.
  std::shared_ptr<engine::Texture2D> texture;
  Seen& tex = NewSeen();
  Seen& bundle = NewSeen();
  loader_->LoadTexture(LV_Url("/t.png"), LV_LoadSort::Normal, false,
                       NetLoadFinishListener([&](LV_ConnectLoadPull& r, int) {
                         texture = r.texture();
                         ++tex.calls;
                         tex.error = r.error();
                       }));
  loader_->LoadTexture(LV_Url("/t.ab"), LV_LoadSort::Independent, /*isBundle=*/true, Listener(bundle));
  RunUntil([&] { return tex.calls && bundle.calls; }, 200);
  EXPECT_FALSE(tex.error.has_value()) << tex.error.value_or("");
  EXPECT_NE(texture, nullptr);
  EXPECT_EQ(bundle.error, "AssetBundle Create Failed!");
  // The transfer itself succeeds, but the bytes are not handed over once the bundle could not be
  // made.
  EXPECT_FALSE(bundle.has_bytes);
  EXPECT_EQ(bundle.retry, 5);  // a bundle failure is an error like any other
}

TEST_F(ConnectLoader, FakeTrafficStallsARequestUntilItsTimeOut) {
  // The request is built and begun by hand, without the loader, so the stall can be stepped alone.
  auto request = std::make_shared<LV_ConnectLoadPull>(LV_Url("/fake"), LV_LoadSort::Normal, NetLoadType::Bytes,
                                                      LV_ConnectLoadOutOfTime::None(), true);
  request->Begin(engine::net::WebRequest::Get("http://cdn-a/fake"));
  LV_ConnectFakeTraffic stall(request, 20.f, LV_ConnectLoadOutOfTime::FromLastReceiveTime(3));
  int steps = 0;
  // The bound keeps the test from hanging if the time-out does not come.
  while (stall.MoveNext() && steps < 1000) {
    game_ms_ += 500;
    ++steps;
  }
  EXPECT_TRUE(request->isTimeout());
  // The limit has to be exceeded, not just reached: at 3,000 ms the stall goes on, and the next
  // step at 3,500 ms ends it.
  EXPECT_EQ(game_ms_, 3'500);

  auto patient = std::make_shared<LV_ConnectLoadPull>(LV_Url("/fake2"), LV_LoadSort::Normal, NetLoadType::Bytes,
                                                      LV_ConnectLoadOutOfTime::None(), true);
  LV_ConnectFakeTraffic wait(patient, 2.f, LV_ConnectLoadOutOfTime::None());
  const int64_t start = game_ms_;
  while (wait.MoveNext()) game_ms_ += 500;
  // Without a limit the stall ends by itself after its 2 s, in four steps of 500 ms, and leaves
  // the request unaborted.
  EXPECT_EQ(game_ms_ - start, 2'000);
  EXPECT_FALSE(patient->isAbort());
}

TEST(LV_ConnectLoadOutOfTime, PairsAndNone) {
  EXPECT_TRUE(LV_ConnectLoadOutOfTime::None().IsNone());
  EXPECT_FALSE(LV_ConnectLoadOutOfTime::FromStartTime(7).IsNone());
  // The pair holds the limit from the start first and the one since the last data second; -1
  // stands for no limit.
  EXPECT_TRUE(LV_ConnectLoadOutOfTime::FromLastReceiveTime(10).IsEqual({-1, 10}));
  EXPECT_FALSE(LV_ConnectLoadOutOfTime::FromStartTimeAndLastReceiveTime(10, 5).IsEqual({10, -1}));
}

}  // namespace

#include "engine/core/scene_object.h"
#include "engine/io/preferences.h"
#include "framework/hubs/GameResponse.h"
#include "storage/LV_ConnectCDNImp.h"

namespace {

// Tests the keeper of the host weights. The world is a member and so exists before SetUp runs,
// which lets the reload there pick up this test's own folder.
class ConnectCDNImp : public ::testing::Test {
 protected:
  // The preference store follows the world's own data folder.
  void SetUp() override { engine::Preferences::Reload(); }
  void TearDown() override { engine::Preferences::Reload(); }
  // A fresh weight keeper on an object of its own (the singleton is made once per world).
  LV_ConnectCDNImp& Make() {
    // The counter gives every object a new name, so one test can make several keepers in turn.
    return *engine::SceneObject::Create("cdn " + std::to_string(++made_))->AddComponent<LV_ConnectCDNImp>();
  }
  static std::vector<int> Weights(const LV_ConnectCDNImp& imp) {
    std::vector<int> w;
    for (const auto& info : imp.cdnInfoList()) w.push_back(info.weight);
    return w;
  }
  testing_support::TestWorld world_;
  int made_ = 0;
};

TEST_F(ConnectCDNImp, StartsWithTwoEvenHostsWhenNothingUsableIsStored) {
  for (const char* stored : {"", "[]", "not json", "{\"index\":1}"}) {
    SCOPED_TRACE(stored);
    // Only these two texts count as parse errors, since an empty text and an empty list are
    // quietly accepted. The expected log is announced before the keeper is made.
    if (std::string_view(stored) == "not json" || std::string_view(stored) == "{\"index\":1}") {
      world_.ExpectLog(engine::LogType::Error, "JSON parse failed");
    }
    // Stored before Make, because the keeper has to find the text when it starts.
    engine::Preferences::SetString(LV_ConnectCDNImp::kSaveKey, stored);
    LV_ConnectCDNImp& imp = Make();
    EXPECT_EQ(Weights(imp), (std::vector<int>{50, 50}));
    // With equal weights the host with the lower index is chosen.
    EXPECT_EQ(imp.GetBetterCDNIndex(), 0);
    // Removed before the next round, so that at most one of these keepers exists at a time.
    engine::DestroyImmediate(imp.sceneObject());
  }
}

TEST_F(ConnectCDNImp, DownloadEventsMoveTheWeights) {
  LV_ConnectCDNImp& imp = *LV_ConnectCDNImp::Instance();
  struct Step {
    const char* what;
    std::function<void()> event;
    std::vector<int> weights;
  };
  // The steps build on each other, so their order matters. What one host gains the other loses: a
  // timeout of host 1 at 49, 51 takes 2 from it and gives 51, 49. The sum stays 100.
  const Step steps[] = {
      {"host 0 fast",
       [] {
         LV_ConnectLoadCallbackDef::onNetLoadSuccess.Raise({1.f, 1000, "u", 0});
       },
       {51, 49}},
      {"host 1 slower than host 0",
       [] {
         // This host delivered 10 bytes in the time in which the other delivered 1,000, so the
         // point goes to host 0 although the event is a success of host 1.
         LV_ConnectLoadCallbackDef::onNetLoadSuccess.Raise({1.f, 10, "u", 1});
       },
       {52, 48}},
      {"zero load time ignored",
       [] {
         LV_ConnectLoadCallbackDef::onNetLoadSuccess.Raise({0.f, 10, "u", 1});
       },
       {52, 48}},
      {"unknown host ignored",
       [] {
         LV_ConnectLoadCallbackDef::onNetLoadSuccess.Raise({1.f, 10, "u", 7});
       },
       {52, 48}},
      {"failed -3",
       [] {
         LV_ConnectLoadCallbackDef::onNetLoadFailed.Raise({"u", 0, NetLoadFailedArgs::Type::LoadFailed});
       },
       {49, 51}},
      {"timeout -2",
       [] {
         LV_ConnectLoadCallbackDef::onNetLoadFailed.Raise({"u", 1, NetLoadFailedArgs::Type::Timeout});
       },
       {51, 49}},
      {"abort nothing",
       [] {
         LV_ConnectLoadCallbackDef::onNetLoadFailed.Raise({"u", 1, NetLoadFailedArgs::Type::Abort});
       },
       {51, 49}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.event();
    EXPECT_EQ(Weights(imp), step.weights);
  }
  for (int i = 0; i < 100; ++i) {
    // Host 0 starts at 51 and loses 3 each time, so 17 failures would bring it to 0. The weight
    // stops at 1 instead, which leaves even a failing host a small share.
    LV_ConnectLoadCallbackDef::onNetLoadFailed.Raise({"u", 0, NetLoadFailedArgs::Type::LoadFailed});
  }
  EXPECT_EQ(Weights(imp), (std::vector<int>{1, 99}));
}

TEST_F(ConnectCDNImp, TheSaveCheckpointStoresTheListForTheNextStart) {
  LV_ConnectCDNImp& first = Make();
  LV_ConnectLoadCallbackDef::onNetLoadFailed.Raise({"u", 1, NetLoadFailedArgs::Type::Timeout});
  // The list must be stored by this event, before the keeper is destroyed, for the next one to
  // find it.
  GameResponse::Data::onSaveGameDataCheckPoint.Raise(std::make_shared<SaveGameDataCheckPointArgs>());
  engine::DestroyImmediate(first.sceneObject());
  EXPECT_FALSE(LV_ConnectLoadCallbackDef::onNetLoadFailed.HasHandlers());  // unsubscribed when destroyed
  LV_ConnectCDNImp& again = Make();
  // The timeout of host 1 moved 2 points from an even start, and the new keeper takes up those
  // weights instead of 50 and 50.
  EXPECT_EQ(Weights(again), (std::vector<int>{52, 48}));
  // The text is compared exactly because it is the stored format: with other field names, lists
  // already saved could no longer be read. The speeds are 0 since no download has succeeded here.
  EXPECT_EQ(engine::Preferences::GetString(LV_ConnectCDNImp::kSaveKey),
            R"([{"index":0,"weight":52,"bytePerSecond_last":0},{"index":1,"weight":48,"bytePerSecond_last":0}])");
}

}  // namespace
