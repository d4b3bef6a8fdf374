/*
 * Turns text into UTF-8 bytes and back through one shared object that holds no state.
 */
#include "framework/LVEncodingTool.h"

#include "engine/io/codec/utf8.h"

const LVEncodingTool::Encoding& LVEncodingTool::UTF8() {
  // Made on the first call, and only once even when several threads arrive together.
  static const Encoding encoding;
  return encoding;
}

std::vector<std::uint8_t> LVEncodingTool::Encoding::GetBytes(std::string_view text) const {
  return engine::EncodeUtf8(text);
}

std::string LVEncodingTool::Encoding::GetString(std::span<const std::uint8_t> bytes) const {
  return engine::ReplaceInvalidUtf8({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}
