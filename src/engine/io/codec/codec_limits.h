#pragma once

#include <cstddef>

namespace engine {

// Caps on decoded sizes. A cap that is hit fails the normal way (the decoder's error, none as the value).
// They are settings: tests and tools lower them; the defaults hold for the shipped app.
struct CodecLimits {
  std::size_t inflated_bytes = std::size_t{128} << 20;  // gzip and zip output
  std::size_t json_text_bytes = std::size_t{64} << 20;
  int json_depth = 64;
  std::size_t base64_bytes = std::size_t{256} << 20;  // decoded size
  std::size_t zip_entries = 65535;
};

// Any thread reads; set them at start-up or in test set-up only.
CodecLimits& Limits();

}  // namespace engine
