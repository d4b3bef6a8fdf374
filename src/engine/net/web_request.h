#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/async_op.h"
#include "engine/net/transfer.h"

namespace engine {
class Texture2D;
}

namespace engine::net {

// One HTTP GET (or file read), sent once. Main thread only. What it reports changes only at publish
// (PublishWebRequests), except Abort, which is final at once. Destroying a request aborts it.
class WebRequest {
 public:
  static std::unique_ptr<WebRequest> Get(std::string url);
  // The body is decoded (PNG or JPEG) into a non-readable texture when the request succeeds; an undecodable body
  // fails "Texture decode failed".
  static std::unique_ptr<WebRequest> GetTexture(std::string url);

  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // 0 = no time-out. The time-out runs on the real clock from Send and is checked at each publish after the
  // results are in, so a result that has arrived wins.
  void SetTimeoutSeconds(int seconds) { timeout_ms_ = seconds > 0 ? int64_t{seconds} * 1000 : 0; }
  void SetTimeoutMs(int64_t ms) { timeout_ms_ = ms > 0 ? ms : 0; }
  // Counts the bytes but keeps none (the network clock only reads a header).
  void SetDiscardBody(bool discard) { discard_body_ = discard; }

  // Starts the request. The operation is done when the request is (a routine may yield it); a second call logs an
  // error and gives the same operation.
  AsyncOp Send();
  // Done at once with "Request aborted" and no bytes; also before Send. Nothing after a request is done.
  void Abort();

  bool IsSent() const { return sent_; }
  bool IsDone() const { return done_; }
  // None when the request succeeded (or is not done).
  const std::optional<std::string>& Error() const { return error_; }
  // 0 without a response.
  int ResponseCode() const { return view_.status; }
  // Case-insensitive; the last occurrence of the name; none when absent.
  std::optional<std::string> GetResponseHeader(std::string_view name) const;
  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  std::vector<uint8_t> TakeBytes() { return std::move(bytes_); }
  uint64_t DownloadedBytes() const { return view_.received; }
  // Below 1 until done; 1 once done with success.
  float DownloadProgress() const { return progress_; }
  const std::string& Url() const { return url_; }
  // The decoded texture of a GetTexture request that succeeded; null otherwise.
  const std::shared_ptr<Texture2D>& Texture() const { return texture_; }

 private:
  WebRequest(std::string url, bool texture);
  friend void PublishWebRequests();
  void Publish(int64_t now_ms);
  void Finish(std::optional<std::string> error);
  void Unregister();

  std::string url_;
  bool wants_texture_ = false;
  std::shared_ptr<Texture2D> texture_;
  int64_t timeout_ms_ = 0;
  bool discard_body_ = false;
  bool sent_ = false;
  bool done_ = false;
  bool registered_ = false;
  int64_t sent_at_ms_ = 0;
  std::optional<std::string> refused_;  // set at Send when the request never reaches a transport
  std::shared_ptr<Transfer> transfer_;
  Transfer::View view_;
  std::vector<uint8_t> bytes_;
  std::optional<std::string> error_;
  float progress_ = 0.f;
  AsyncOp op_;
};

// Main thread, once per frame at publish: lets the transport advance, then brings every sent request up to date
// (results, progress, time-outs). The first Send registers it with the engine's publish phase.
void PublishWebRequests();
// Registers PublishWebRequests under the engine's publish phase (once; later calls do nothing).
void RegisterNetModule();

// Progress of a transfer that is not done: received / length, or r / (r + 1 MiB) without a length; below 1.
float DownloadProgressOf(uint64_t received, int64_t content_length);

// "HTTP/1.1 <code> <reason>", with the standard phrase when the reason is empty.
std::string StatusErrorText(int code, std::string_view reason);
std::string_view StandardReasonPhrase(int code);

// The real clock requests time out on, in ms (defaults to the engine's real clock, Time::Real).
void SetRequestClock(std::function<int64_t()> now_ms);
// The largest body a request keeps or counts (a setting; 256 MiB by default). Larger ones fail "Response too large".
void SetMaxBodyBytes(uint64_t bytes);
uint64_t MaxBodyBytes();

}  // namespace engine::net
