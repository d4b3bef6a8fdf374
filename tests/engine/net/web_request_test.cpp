// Requests against the frame-exact scripted transport: one transport step per publish.
// Scripts are written with designated initializers that leave the other fields at their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include "engine/net/web_request.h"

#include <gtest/gtest.h>

#include "engine/net/net_errors.h"
#include "engine/net/reachability.h"
#include "engine/net/scripted_transport.h"
#include "engine/render/image_codec.h"
#include "engine/render/texture2d.h"

namespace engine::net {
namespace {

using Answer = ScriptedTransport::Answer;

// Gives the tests full control of time and network: answers are scripted by URL, and neither the
// clock nor a transfer moves until Frame is called. Transport, clock and reachability are global,
// so TearDown sets them back.
class WebRequestScripted : public ::testing::Test {
 protected:
  void SetUp() override {
    auto t = std::make_unique<ScriptedTransport>();
    // Taken before the move, because SetTransport then owns the object. The pointer is good until
    // TearDown replaces the transport.
    transport_ = t.get();
    SetTransport(std::move(t));
    SetRequestClock([this] { return now_ms_; });
    SetReachability(NetworkReachability::ViaLocalArea);
  }
  void TearDown() override {
    SetTransport(nullptr);
    // The installed clock captures this fixture, so it must be removed before the fixture is
    // destroyed.
    SetRequestClock(nullptr);
    SetReachability(NetworkReachability::ViaLocalArea);
  }
  // One frame: the clock moves on, then results are published.
  void Frame(int64_t ms = 16) {
    // The clock moves first, so a deadline reached by this step is judged in the same publish.
    now_ms_ += ms;
    PublishWebRequests();
  }

  ScriptedTransport* transport_ = nullptr;
  int64_t now_ms_ = 0;
};

TEST_F(WebRequestScripted, ResultsAppearOnlyAtPublish) {
  transport_->Script("http://cdn/a", Answer{.chunks = {"hello ", "world"}});
  auto r = WebRequest::Get("http://cdn/a");
  r->Send();
  // The answer is already scripted, but Send itself shows nothing of it: neither completion nor
  // the status code.
  EXPECT_FALSE(r->IsDone());
  EXPECT_EQ(r->ResponseCode(), 0);
  Frame();
  EXPECT_FALSE(r->IsDone());
  EXPECT_EQ(r->ResponseCode(), 200);
  EXPECT_EQ(r->DownloadedBytes(), 6u);
  // The first chunk, "hello " with its space, is 6 bytes of the 11 announced.
  EXPECT_FLOAT_EQ(r->DownloadProgress(), 6.f / 11.f);
  Frame();
  ASSERT_TRUE(r->IsDone());
  EXPECT_FALSE(r->Error().has_value());
  EXPECT_EQ(std::string(r->Bytes().begin(), r->Bytes().end()), "hello world");
  EXPECT_FLOAT_EQ(r->DownloadProgress(), 1.f);
}

TEST_F(WebRequestScripted, HeadersAreCaseInsensitiveAndTheLastOccurrenceWins) {
  // "Date" and "date" are the same header to the lookup, so the later value, "second", is the one
  // returned.
  transport_->Script("http://cdn/h",
                     Answer{.headers = {{"Date", "first"}, {"X-A", "1"}, {"date", "second"}}, .chunks = {"x"}});
  auto r = WebRequest::Get("http://cdn/h");
  r->Send();
  Frame();
  EXPECT_EQ(r->GetResponseHeader("DATE"), "second");
  EXPECT_EQ(r->GetResponseHeader("x-a"), "1");
  EXPECT_FALSE(r->GetResponseHeader("Missing").has_value());
}

TEST_F(WebRequestScripted, NonSuccessStatusIsAnErrorWithItsStatusLineAndKeepsTheBody) {
  struct Case {
    int status;
    std::string reason;
    std::string error;
  };
  // An empty reason is replaced by the standard phrase for the status, while a given one is used
  // as it stands. 304 is in the list because whatever is not a success status counts as an error,
  // redirect range included.
  const Case cases[] = {
      {404, "Not Found", "HTTP/1.1 404 Not Found"},
      {404, "", "HTTP/1.1 404 Not Found"},
      {503, "Busy Right Now", "HTTP/1.1 503 Busy Right Now"},
      {500, "", "HTTP/1.1 500 Internal Server Error"},
      {304, "", "HTTP/1.1 304 Not Modified"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    transport_->Script("http://cdn/s", Answer{.status = c.status, .reason = c.reason, .chunks = {"page"}});
    auto r = WebRequest::Get("http://cdn/s");
    r->Send();
    Frame();
    ASSERT_TRUE(r->IsDone());
    EXPECT_EQ(r->Error(), c.error);
    EXPECT_EQ(r->ResponseCode(), c.status);
    EXPECT_EQ(r->Bytes().size(), 4u);
  }
}

TEST_F(WebRequestScripted, AbortIsFinalAtOnceBeforeAndAfterSend) {
  transport_->Script("http://cdn/slow", Answer{.chunks = {"a", "b", "c"}});
  auto running = WebRequest::Get("http://cdn/slow");
  running->Send();
  Frame();
  // One of three chunks has arrived. Abort must finish the request, drop that chunk and close the
  // transfer without waiting for a publish.
  running->Abort();
  EXPECT_TRUE(running->IsDone());
  EXPECT_EQ(running->Error(), errors::kAborted);
  EXPECT_TRUE(running->Bytes().empty());
  EXPECT_EQ(transport_->OpenTransfers(), 0u);
  // Two more frames would have delivered "b" and "c"; the settled error must not be overwritten by
  // them.
  Frame();
  Frame();
  EXPECT_EQ(running->Error(), errors::kAborted);

  auto unsent = WebRequest::Get("http://cdn/slow");
  unsent->Abort();
  EXPECT_TRUE(unsent->IsDone());
  EXPECT_EQ(unsent->Error(), errors::kAborted);
  unsent->Send();  // logs; nothing goes out
  // The single request is the one from the first half; the aborted one did not reach the
  // transport.
  EXPECT_EQ(transport_->RequestCount("http://cdn/slow"), 1);
}

TEST_F(WebRequestScripted, DestroyingARunningRequestCancelsItsTransfer) {
  transport_->Script("http://cdn/never", Answer{.never = true});
  {
    // The inner scope ends the request's life while its transfer is still open, and the destructor
    // has to close it.
    auto r = WebRequest::Get("http://cdn/never");
    r->Send();
    Frame();
    EXPECT_EQ(transport_->OpenTransfers(), 1u);
  }
  EXPECT_EQ(transport_->OpenTransfers(), 0u);
  Frame();  // publishing after the destruction must not touch the gone request
}

TEST_F(WebRequestScripted, NoInternetRefusesNetworkButNotFiles) {
  SetReachability(NetworkReachability::NotReachable);
  transport_->Script("http://cdn/a", Answer{.chunks = {"x"}});
  auto r = WebRequest::Get("http://cdn/a");
  r->Send();
  // Being offline is known at Send, but the failure is still held back until the next publish.
  EXPECT_FALSE(r->IsDone());
  Frame();
  EXPECT_EQ(r->Error(), errors::kNoInternet);
  EXPECT_EQ(transport_->RequestCount("http://cdn/a"), 0);

  auto f = WebRequest::Get("file:///nonexistent/brimvale/file");
  f->Send();
  Frame();
  // A file-not-found error instead of kNoInternet proves that the disk was consulted although the
  // network is down.
  EXPECT_EQ(f->Error(), errors::kFileNotFound);
}

TEST_F(WebRequestScripted, RefusedUrlsFailAtTheNextPublish) {
  auto r = WebRequest::Get("ftp://cdn/a");
  r->Send();
  // The URL needs no transfer to be refused, yet completion keeps the same timing as for a real
  // answer.
  EXPECT_FALSE(r->IsDone());
  Frame();
  EXPECT_EQ(r->Error(), errors::kUnsupportedProtocol);
}

TEST_F(WebRequestScripted, TimeOutRunsFromSendAndAResultThatArrivedWins) {
  transport_->Script("http://cdn/never", Answer{.never = true});
  auto late = WebRequest::Get("http://cdn/never");
  late->SetTimeoutMs(500);
  late->Send();
  // 499 ms is one short of the limit; the next millisecond brings the total to exactly 500, which
  // already counts as timed out.
  Frame(499);
  EXPECT_FALSE(late->IsDone());
  Frame(1);
  ASSERT_TRUE(late->IsDone());
  EXPECT_EQ(late->Error(), errors::kTimeout);
  EXPECT_EQ(transport_->OpenTransfers(), 0u);

  // The answer and the deadline land in the same publish: the answer wins.
  transport_->Script("http://cdn/quick", Answer{.chunks = {"ok"}});
  auto quick = WebRequest::Get("http://cdn/quick");
  quick->SetTimeoutSeconds(1);
  quick->Send();
  // Five seconds pass in one step, well beyond the limit of one second, while the only chunk
  // arrives in the same publish.
  Frame(5000);
  EXPECT_FALSE(quick->Error().has_value());

  // Zero means no time-out at all.
  auto patient = WebRequest::Get("http://cdn/never");
  patient->SetTimeoutSeconds(0);
  patient->Send();
  // One hour in milliseconds.
  Frame(3'600'000);
  EXPECT_FALSE(patient->IsDone());
}

TEST_F(WebRequestScripted, TransportErrorsReachTheCallerWithoutBytes) {
  // Three chunks are scripted, but the request fails at the second publish; what had arrived by
  // then is not exposed.
  transport_->Script("http://cdn/cut", Answer{.chunks = {"aa", "bb", "cc"}, .error_at = {{2, "Transfer interrupted"}}});
  auto r = WebRequest::Get("http://cdn/cut");
  r->Send();
  Frame();
  Frame();
  ASSERT_TRUE(r->IsDone());
  EXPECT_EQ(r->Error(), errors::kInterrupted);
  EXPECT_TRUE(r->Bytes().empty());
}

TEST_F(WebRequestScripted, DiscardedBodyIsCountedButNotKept) {
  transport_->Script("http://cdn/big", Answer{.chunks = {"0123456789"}});
  auto r = WebRequest::Get("http://cdn/big");
  r->SetDiscardBody(true);
  r->Send();
  Frame();
  EXPECT_TRUE(r->IsDone());
  // The count comes from the ten bytes received, not from the size of the kept body, which stays
  // empty.
  EXPECT_EQ(r->DownloadedBytes(), 10u);
  EXPECT_TRUE(r->Bytes().empty());
}

TEST_F(WebRequestScripted, ProgressWithoutLengthKeepsRisingButStaysBelowOne) {
  // The empty last chunk keeps the request open after the 1 MiB one, so the three frames in the
  // loop all see an unfinished download and the fourth completes it.
  transport_->Script("http://cdn/stream",
                     Answer{.chunks = {std::string(1024, 'a'), std::string(4096, 'b'), std::string(1 << 20, 'c'), ""},
                            .send_length = false});
  auto r = WebRequest::Get("http://cdn/stream");
  r->Send();
  float last = 0.f;
  for (int i = 0; i < 3; ++i) {
    Frame();
    EXPECT_GT(r->DownloadProgress(), last);
    EXPECT_LT(r->DownloadProgress(), 1.f);
    last = r->DownloadProgress();
  }
  Frame();
  EXPECT_FLOAT_EQ(r->DownloadProgress(), 1.f);
}

// A length of -1 means unknown. Then 1 MiB counts as half, and even 2 to the power of 40 bytes
// stops at 0.99, so the bar cannot look finished too early.
TEST(WebRequestProgress, FollowsLengthOrTheOneMebibyteRule) {
  EXPECT_FLOAT_EQ(DownloadProgressOf(0, 100), 0.f);
  EXPECT_FLOAT_EQ(DownloadProgressOf(50, 100), 0.5f);
  EXPECT_LT(DownloadProgressOf(100, 100), 1.f);  // complete bytes, not yet done
  EXPECT_FLOAT_EQ(DownloadProgressOf(1 << 20, -1), 0.5f);
  EXPECT_FLOAT_EQ(DownloadProgressOf(uint64_t{1} << 40, -1), 0.99f);
  EXPECT_FLOAT_EQ(DownloadProgressOf(0, -1), 0.f);
}

}  // namespace
}  // namespace engine::net

namespace engine::net {
namespace {

TEST_F(WebRequestScripted, TextureRequestsDecodeOrFailWithTheDecodeText) {
  // Two RGBA pixels side by side, red then green, at four bytes each.
  const uint8_t pixels[4 * 2 * 1] = {255, 0, 0, 255, 0, 255, 0, 255};
  EncodeResult png = EncodePng(TextureFormat::RGBA32, pixels, 2, 1, 3);
  ASSERT_TRUE(png.ok());
  // Built from an iterator range because PNG data contains zero bytes, which would cut a C string
  // short.
  transport_->Script("http://cdn/t.png", Answer{.chunks = {std::string(png.bytes.begin(), png.bytes.end())}});
  transport_->Script("http://cdn/bad.png", Answer{.chunks = {"not an image"}});
  transport_->Script("http://cdn/missing.png", Answer{.status = 404, .chunks = {"page"}});

  auto good = WebRequest::GetTexture("http://cdn/t.png");
  auto bad = WebRequest::GetTexture("http://cdn/bad.png");
  auto missing = WebRequest::GetTexture("http://cdn/missing.png");
  for (auto* r : {good.get(), bad.get(), missing.get()}) r->Send();
  // The three answers have one chunk each, so a single frame settles them all.
  Frame();
  ASSERT_FALSE(good->Error().has_value());
  ASSERT_NE(good->Texture(), nullptr);
  EXPECT_EQ(good->Texture()->width(), 2);
  EXPECT_FALSE(good->Texture()->isReadable());
  EXPECT_EQ(bad->Error(), errors::kTextureDecodeFailed);
  EXPECT_EQ(bad->Texture(), nullptr);
  // The body "page" is no image either, but the status error takes precedence over the decode
  // error.
  EXPECT_EQ(missing->Error(), "HTTP/1.1 404 Not Found");
  EXPECT_EQ(missing->Texture(), nullptr);
}

}  // namespace
}  // namespace engine::net

#include "engine/core/time.h"
#include "support/test_world.h"

namespace engine::net {
namespace {

// Uses no fixture and calls PublishWebRequests nowhere: the world's frame loop has to do it. With
// no test clock set, the time-out runs on real time.
TEST(WebRequestInWorld, TheFrameLoopPublishesResultsAndTimesOutOnTheRealClock) {
  testing_support::TestWorld world;
  auto owned = std::make_unique<ScriptedTransport>();
  ScriptedTransport* transport = owned.get();
  SetTransport(std::move(owned));
  transport->Script("http://cdn/a", Answer{.chunks = {"x", "y"}});
  transport->Script("http://cdn/never", Answer{.never = true});

  auto r = WebRequest::Get("http://cdn/a");
  AsyncOp op = r->Send();
  int64_t done_frame = 0;
  // Records the frame in which completion is signalled. Stepping three frames, one more than
  // needed, shows that the callback came at frame 2 and not merely by the end.
  op.OnCompleted([&] { done_frame = Time::Frame(); });
  world.StepFrames(3);
  EXPECT_EQ(done_frame, 2);  // first chunk at frame 1's publish, the last at frame 2's
  EXPECT_TRUE(op.IsDone());

  auto slow = WebRequest::Get("http://cdn/never");
  slow->SetTimeoutMs(500);
  AsyncOp slow_op = slow->Send();
  // Read after Send, so the measured wait cannot include time from before the request started.
  const double sent_at = Time::Real();
  EXPECT_TRUE(PUMP_UNTIL(world, slow_op.IsDone(), 120));
  EXPECT_EQ(slow->Error(), errors::kTimeout);
  EXPECT_GE(Time::Real() - sent_at, 0.5);
  SetTransport(nullptr);
}

}  // namespace
}  // namespace engine::net
