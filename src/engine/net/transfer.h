#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/image_codec.h"

namespace engine::net {

// Largest body a request keeps (or counts, for a discarded body); above it the request fails "Response too large".
inline constexpr uint64_t kMaxBodyBytes = 256ull * 1024 * 1024;

// What the main thread asks a transport to fetch.
struct TransferSpec {
  std::string url;        // http(s) URL, or empty for a file read
  std::string file_path;  // absolute path of a file read
  bool discard_body = false;
  uint64_t max_body_bytes = kMaxBodyBytes;
  // A texture request: a complete body is decoded (PNG, JPEG) on the transport's thread before it finishes.
  bool decode_image = false;
};

// The state of one transfer, shared by the main thread and the transport's thread. The transport writes it from
// any thread; the request reads it at publish, so what a caller sees changes only there.
class Transfer {
 public:
  explicit Transfer(TransferSpec plan) : spec_(std::move(plan)) {}

  const TransferSpec& Spec() const { return spec_; }
  bool IsFile() const { return !spec_.file_path.empty(); }

  // --- transport side, any thread ---
  // A status line starts a response; headers of an earlier response (a redirect, "100 Continue") are dropped.
  void BeginResponse(int status, std::string reason);
  void AddHeader(std::string name, std::string value);
  // -1 when the response has no Content-Length.
  void SetContentLength(int64_t length);
  // Keeps (or only counts) the bytes; false once the body passes the cap (the transfer must then fail).
  bool Append(const char* data, size_t size);
  // Ends the transfer; an empty error means the body is complete (and, for decode_image, is decoded first, on the
  // calling thread). Only the first call counts.
  void Finish(std::string error);
  bool CancelRequested() const { return cancel_.load(std::memory_order_relaxed); }
  bool Finished() const;

  // --- main thread ---
  void RequestCancel() { cancel_.store(true, std::memory_order_relaxed); }

  struct View {
    bool has_response = false;
    int status = 0;
    std::string reason;
    std::vector<std::pair<std::string, std::string>> headers;
    int64_t content_length = -1;
    uint64_t received = 0;
    bool finished = false;
    std::string error;
    // decode_image: the decoded picture, or the reason it could not be decoded.
    std::shared_ptr<DecodedImage> image;
    std::string image_error;
  };
  // Copies what changed since the last call into view; the body moves out once the transfer has finished.
  // Returns true when anything changed.
  bool Collect(View& view, std::vector<uint8_t>& body);

 private:
  const TransferSpec spec_;
  std::atomic<bool> cancel_{false};
  mutable std::mutex mutex_;
  View state_;
  std::vector<uint8_t> body_;
  uint64_t version_ = 0;
  uint64_t collected_version_ = 0;
};

}  // namespace engine::net
