/*
 * Collects one response under a mutex and hands it to the reader in snapshots. Each accepted write
 * raises version_, and Collect compares it with the version it last copied, so an unchanged
 * transfer costs no copy. Once Finish has set the finished flag, later writes are ignored and the
 * state stays as it is.
 */
#include "engine/net/transfer.h"

namespace engine::net {

void Transfer::BeginResponse(int status, std::string reason) {
  std::lock_guard lock(mutex_);
  if (state_.finished) return;
  state_.has_response = true;
  state_.status = status;
  state_.reason = std::move(reason);
  state_.headers.clear();
  state_.content_length = -1;
  ++version_;
}

void Transfer::AddHeader(std::string name, std::string value) {
  std::lock_guard lock(mutex_);
  if (state_.finished) return;
  state_.headers.emplace_back(std::move(name), std::move(value));
  ++version_;
}

void Transfer::SetContentLength(int64_t length) {
  std::lock_guard lock(mutex_);
  if (state_.finished) return;
  state_.content_length = length;
  ++version_;
}

bool Transfer::Append(const char* data, size_t size) {
  std::lock_guard lock(mutex_);
  if (state_.finished) return false;
  // The cap is inclusive and a chunk is taken whole or not at all: with a cap of 10 and 8
  // received, 2 more bytes fit, while 3 are refused and not counted.
  if (state_.received + size > spec_.max_body_bytes) return false;
  state_.received += size;
  if (!spec_.discard_body) body_.insert(body_.end(), data, data + size);
  ++version_;
  return true;
}

void Transfer::Finish(std::string error) {
  std::shared_ptr<DecodedImage> image;
  std::string image_error;
  if (error.empty() && spec_.decode_image) {
    // The body is only ever touched by the transport's thread until the transfer is finished, so it is decoded
    // without the lock, and the main thread's publish never waits for a decode.
    const std::vector<uint8_t>* body = nullptr;
    bool success = false;
    {
      std::lock_guard lock(mutex_);
      if (state_.finished) return;
      body = &body_;
      // A file read has no response and therefore no status to check, so it counts as a success.
      success = !state_.has_response || (state_.status >= 200 && state_.status <= 299);  // not an error page
    }
    if (success) {
      DecodeResult decoded = DecodeImage(*body);
      if (decoded.ok()) {
        image = std::make_shared<DecodedImage>(std::move(decoded.image));
      } else {
        // A failed decode leaves error empty: the transfer itself succeeded, and the reader learns
        // of the bad picture from image_error and the null image.
        image_error = std::move(decoded.error);
      }
    }
  }
  std::lock_guard lock(mutex_);
  // Checked again because the lock was released for the decode.
  if (state_.finished) return;
  state_.image = std::move(image);
  state_.image_error = std::move(image_error);
  state_.finished = true;
  state_.error = std::move(error);
  if (!state_.error.empty()) body_.clear();
  ++version_;
}

bool Transfer::Finished() const {
  std::lock_guard lock(mutex_);
  return state_.finished;
}

bool Transfer::Collect(View& view, std::vector<uint8_t>& body) {
  std::lock_guard lock(mutex_);
  if (version_ == collected_version_) return false;
  collected_version_ = version_;
  view = state_;
  // Finish raises version_ for the last time, so the finished state is collected once and the body
  // is moved out once. Before that, the caller's body is left untouched.
  if (state_.finished) body = std::move(body_);
  return true;
}

}  // namespace engine::net
