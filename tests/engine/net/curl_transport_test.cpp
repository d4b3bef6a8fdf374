// Requests over libcurl against the loopback server: real sockets, so these assert outcome and order only.
// Scripts are written with designated initializers that leave the other fields at their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include "engine/net/curl_transport.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/io/roots.h"
#include "engine/net/net_errors.h"
#include "engine/net/reachability.h"
#include "engine/net/web_request.h"
#include "support/loopback_server.h"

namespace engine::net {
namespace {

using Script = testsupport::LoopbackServer::Script;
using Framing = testsupport::LoopbackServer::Framing;

// Runs requests through a CurlTransport that may reach just this machine, against a server owned
// by the fixture. The transport is global, so TearDown removes it. No test clock is installed, so
// time-outs here take real time.
class WebRequestLoopbackThreads : public ::testing::Test {
 protected:
  void SetUp() override {
    SetTransport(std::make_unique<CurlTransport>(CurlTransport::Options{.loopback_only = true}));
    SetRequestClock(nullptr);
  }
  void TearDown() override { SetTransport(nullptr); }

  // Publishes until the predicate holds; fails the test after max_ms of real time.
  template <typename Pred>
  bool PumpUntil(Pred pred, int max_ms = 10'000) {
    // A steady clock keeps the deadline right even if the system time is changed during the test.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(max_ms);
    // The predicate is tested before the deadline, so a condition that already holds succeeds
    // without a publish. Running out adds a non-fatal failure and returns false; the caller goes
    // on.
    while (!pred()) {
      if (std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "pump ran out after " << max_ms << " ms";
        return false;
      }
      // Results reach a request only through this call, so sleeping alone would leave IsDone
      // false. The short sleep gives the transfer time between publishes.
      PublishWebRequests();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  // Returns the request even if the pump ran out, in which case the caller's checks read an
  // unfinished one.
  std::unique_ptr<WebRequest> Fetch(const std::string& url) {
    auto r = WebRequest::Get(url);
    r->Send();
    PumpUntil([&] { return r->IsDone(); });
    return r;
  }

  testsupport::LoopbackServer server_;
};

TEST_F(WebRequestLoopbackThreads, ServesFixtureFilesAndCountsRequests) {
  server_.PutFile("/Quenlow/1.0/ImageDatas/p1.lv", "picture bytes");
  auto r = Fetch(server_.Url("/Quenlow/1.0/ImageDatas/p1.lv"));
  EXPECT_FALSE(r->Error().has_value()) << r->Error().value_or("");
  EXPECT_EQ(r->ResponseCode(), 200);
  EXPECT_EQ(std::string(r->Bytes().begin(), r->Bytes().end()), "picture bytes");
  // The text "picture bytes" is 13 bytes long. The lower-case name also exercises lookup without
  // regard to case.
  EXPECT_EQ(r->GetResponseHeader("content-length"), "13");
  EXPECT_EQ(server_.RequestCount("/Quenlow/1.0/ImageDatas/p1.lv"), 1);
}

TEST_F(WebRequestLoopbackThreads, MissingFileAndScriptedStatusAreHttpErrors) {
  auto missing = Fetch(server_.Url("/nothing/here"));
  EXPECT_EQ(missing->Error(), "HTTP/1.1 404 Not Found");
  EXPECT_EQ(missing->ResponseCode(), 404);

  server_.SetScript("/busy", Script{.status = 503, .body = "try later"});
  auto busy = Fetch(server_.Url("/busy"));
  EXPECT_EQ(busy->Error(), "HTTP/1.1 503 Service Unavailable");
  // An HTTP error still keeps its body, unlike the interrupted and oversized transfers below,
  // which end with no bytes.
  EXPECT_EQ(std::string(busy->Bytes().begin(), busy->Bytes().end()), "try later");
}

TEST_F(WebRequestLoopbackThreads, BodiesWithoutContentLengthArriveWhole) {
  const std::string body(300'000, 'z');
  // Neither framing announces a length. The body goes out in three drips of 100'000 bytes, 20 ms
  // apart, so that publishes can fall between them and see a partial download.
  for (Framing framing : {Framing::Chunked, Framing::Close}) {
    server_.SetScript("/stream", Script{.body = body, .drip_bytes = 100'000, .drip_ms = 20, .framing = framing});
    auto r = WebRequest::Get(server_.Url("/stream"));
    r->Send();
    float last = 0.f;
    bool rose = false;
    PumpUntil([&] {
      if (!r->IsDone() && r->DownloadProgress() > last) {
        rose = last > 0.f || rose;
        last = r->DownloadProgress();
        // Progress may reach 1 only once the request is done, even when the total is unknown.
        EXPECT_LT(last, 1.f);
      }
      return r->IsDone();
    });
    EXPECT_FALSE(r->Error().has_value()) << r->Error().value_or("");
    EXPECT_FALSE(r->GetResponseHeader("Content-Length").has_value());
    EXPECT_EQ(r->Bytes().size(), body.size());
    // Shows that at least one publish saw the download under way; without it the checks inside the
    // pump might not have run.
    EXPECT_GT(last, 0.f);
  }
}

TEST_F(WebRequestLoopbackThreads, DroppedConnectionIsAnInterruptedTransfer) {
  // Close framing is left out because there the end of the connection is the end of the body, so a
  // cut could not be told from a normal finish.
  for (Framing framing : {Framing::Length, Framing::Chunked}) {
    server_.SetScript("/drop", Script{.body = std::string(10'000, 'd'), .drop_after = 4'000, .framing = framing});
    auto r = Fetch(server_.Url("/drop"));
    EXPECT_EQ(r->Error(), errors::kInterrupted);
    // Up to 4'000 of the 10'000 bytes had arrived, but a partial body is not handed out.
    EXPECT_TRUE(r->Bytes().empty());
  }
}

TEST_F(WebRequestLoopbackThreads, BodiesOverTheCapFailWhateverTheirFraming) {
  // The cap is global and TearDown does not restore it, so the test must put the default back
  // before it ends.
  SetMaxBodyBytes(1000);
  // With a length the excess is known from the headers; with the other two it shows only as the
  // bytes come in.
  for (Framing framing : {Framing::Length, Framing::Chunked, Framing::Close}) {
    server_.SetScript("/big", Script{.body = std::string(5000, 'b'), .framing = framing});
    auto r = Fetch(server_.Url("/big"));
    EXPECT_EQ(r->Error(), errors::kTooLarge);
    EXPECT_TRUE(r->Bytes().empty());
  }
  std::string path = server_.Root() + "/big.bin";
  std::ofstream(path, std::ios::binary) << std::string(5000, 'f');
  // File URLs do not go through the server, yet the same cap applies to them.
  EXPECT_EQ(Fetch("file://" + path)->Error(), errors::kTooLarge);
  SetMaxBodyBytes(0);  // back to the default
  EXPECT_EQ(MaxBodyBytes(), kMaxBodyBytes);
}

TEST_F(WebRequestLoopbackThreads, StalledTransferResumesAfterRelease) {
  server_.SetScript("/stall", Script{.body = std::string(5'000, 's'), .stall_after = 1'000});
  auto r = WebRequest::Get(server_.Url("/stall"));
  r->Send();
  // Waits for the bytes before the stall, so that the pause that follows starts from a known
  // count.
  PumpUntil([&] { return r->DownloadedBytes() >= 1'000; });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // Without this publish the checks would read the state from before the pause and could not
  // notice extra bytes.
  PublishWebRequests();
  EXPECT_FALSE(r->IsDone());
  EXPECT_EQ(r->DownloadedBytes(), 1'000u);
  server_.Release("/stall");
  PumpUntil([&] { return r->IsDone(); });
  EXPECT_FALSE(r->Error().has_value());
  EXPECT_EQ(r->Bytes().size(), 5'000u);
}

TEST_F(WebRequestLoopbackThreads, TimeOutAndAbortEndHeldRequests) {
  server_.SetScript("/held", Script{.hold = true});
  auto timed = WebRequest::Get(server_.Url("/held"));
  timed->SetTimeoutMs(100);
  timed->Send();
  auto aborted = WebRequest::Get(server_.Url("/held"));
  aborted->Send();
  // Both requests must have reached the server first, so that the abort hits a transfer in
  // progress and not one still connecting.
  PumpUntil([&] { return server_.RequestCount("/held") == 2; });
  aborted->Abort();
  // Checked with no publish in between: Abort settles the request at once, while the time-out has
  // to be pumped for.
  EXPECT_EQ(aborted->Error(), errors::kAborted);
  PumpUntil([&] { return timed->IsDone(); });
  EXPECT_EQ(timed->Error(), errors::kTimeout);
  server_.Release("/held");
}

TEST_F(WebRequestLoopbackThreads, OnlyTheLoopbackHostIsReachableInTests) {
  // The .invalid domain is reserved and does not resolve. A failed lookup would be kCannotResolve,
  // so this error points to the loopback_only option.
  auto r = Fetch("http://cdn.brimvale.invalid/x");
  EXPECT_EQ(r->Error(), errors::kCannotConnect);
}

TEST_F(WebRequestLoopbackThreads, RefusedPortIsCannotConnect) {
  // Port 1 (tcpmux) has no listener on a build machine.
  auto r = Fetch("http://127.0.0.1:1/x");
  EXPECT_EQ(r->Error(), errors::kCannotConnect);
}

TEST_F(WebRequestLoopbackThreads, FileUrlsReadLocalFiles) {
  std::string path = server_.Root() + "/local file.bin";
  // The extra 7 bytes leave an odd tail, so a reader working in power-of-two blocks must also
  // handle a short last one.
  std::string data(3 * 1024 * 1024 + 7, 'f');
  std::ofstream(path, std::ios::binary) << data;
  auto r = Fetch("file://" + server_.Root() + "/local%20file.bin");
  EXPECT_FALSE(r->Error().has_value()) << r->Error().value_or("");
  EXPECT_EQ(r->Bytes().size(), data.size());

  auto missing = Fetch("file://" + server_.Root() + "/missing.bin");
  EXPECT_EQ(missing->Error(), errors::kFileNotFound);
  // A folder exists but has no contents to read as a file, so it gets a different error from a
  // missing path.
  auto folder = Fetch("file://" + server_.Root());
  EXPECT_EQ(folder->Error(), errors::kCannotReadFile);

  engine::Roots::SetPackageFiles(server_.Root());  // "jar:file://...!/assets/" maps to the package files
  auto packaged = Fetch("jar:file:///app.apk!/assets/local%20file.bin");
  EXPECT_EQ(packaged->Bytes().size(), data.size());
  engine::Roots::Reset();
}

TEST(CurlErrorText, MapsLibcurlFailuresToTheEngineTexts) {
  struct Case {
    CURLcode code;
    bool got_response;
    std::string_view text;
  };
  // CURLE_RECV_ERROR is listed twice because the code alone does not decide: before a response it
  // counts as a failed connection, after one as an interrupted transfer.
  const Case cases[] = {
      {CURLE_OK, false, ""},
      {CURLE_COULDNT_RESOLVE_HOST, false, errors::kCannotResolve},
      {CURLE_COULDNT_CONNECT, false, errors::kCannotConnect},
      {CURLE_RECV_ERROR, false, errors::kCannotConnect},
      {CURLE_RECV_ERROR, true, errors::kInterrupted},
      {CURLE_GOT_NOTHING, false, errors::kCannotConnect},
      {CURLE_PARTIAL_FILE, true, errors::kInterrupted},
      {CURLE_PEER_FAILED_VERIFICATION, false, errors::kSslFailed},
      {CURLE_SSL_CONNECT_ERROR, false, errors::kSslFailed},
      {CURLE_TOO_MANY_REDIRECTS, true, errors::kTooManyRedirects},
      {CURLE_FILESIZE_EXCEEDED, true, errors::kTooLarge},
      {CURLE_WEIRD_SERVER_REPLY, false, errors::kMalformedResponse},
      {CURLE_URL_MALFORMAT, false, errors::kMalformedUrl},
      {CURLE_UNSUPPORTED_PROTOCOL, false, errors::kUnsupportedProtocol},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(curl_easy_strerror(c.code));
    EXPECT_EQ(CurlErrorText(c.code, c.got_response, false), c.text);
  }
  // libcurl reports this code when the write callback refuses data. The last argument, false
  // throughout the table, marks the refusal as the body cap.
  EXPECT_EQ(CurlErrorText(CURLE_WRITE_ERROR, true, true), errors::kTooLarge);
}

TEST(LoopbackUrl, RecognisesOnlyThisMachine) {
  EXPECT_TRUE(IsLoopbackUrl("http://127.0.0.1:8080/x"));
  EXPECT_TRUE(IsLoopbackUrl("http://localhost/x"));
  EXPECT_TRUE(IsLoopbackUrl("http://[::1]:9/x"));
  EXPECT_FALSE(IsLoopbackUrl("http://10.0.0.1/x"));
  // The host merely begins with the loopback address, so the whole host has to be compared, not a
  // prefix.
  EXPECT_FALSE(IsLoopbackUrl("http://127.0.0.1.evil.example/x"));
}

}  // namespace
}  // namespace engine::net
