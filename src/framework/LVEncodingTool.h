#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The one text encoding of every file: UTF-8, written without a byte-order mark; invalid byte sequences are
// replaced (U+FFFD) when decoding. Any thread.
class LVEncodingTool {
 public:
  class Encoding {
   public:
    std::vector<std::uint8_t> GetBytes(std::string_view text) const;
    std::string GetString(std::span<const std::uint8_t> bytes) const;
  };
  static const Encoding& UTF8();
};
