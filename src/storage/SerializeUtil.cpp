/*
 * Turns Base64 text back into a string, keeping undecodable input (none) apart from empty input.
 */
#include "storage/SerializeUtil.h"

std::optional<std::string> SerializeUtil::DecodeFromBase64String(std::string_view encodedStr) {
  if (encodedStr.empty()) return std::string();
  auto bytes = engine::Base64Decode(encodedStr);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}
