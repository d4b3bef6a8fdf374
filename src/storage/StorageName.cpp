/*
 * Tests whether a name can serve as a single path or URL segment and renders names for log lines.
 * Check joins the two: it asks IsValid and, on refusal, logs the Printable form.
 */
#include "storage/StorageName.h"

#include <string>

#include "engine/core/log.h"

namespace StorageName {

bool IsValid(std::string_view name) {
  if (name.empty() || name.front() == '.') return false;
  if (name.find("..") != std::string_view::npos) return false;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) return false;
  }
  return true;
}

std::string Printable(std::string_view name) {
  std::string shown;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) {
      static const char* const kHex = "0123456789ABCDEF";
      // Two hex digits, high half first: a line feed (0x0A) becomes "\x0A", so it cannot break the
      // log line.
      shown += "\\x";
      shown += kHex[u >> 4];
      shown += kHex[u & 0xF];
    } else {
      shown += c;
    }
  }
  return shown;
}

bool Check(std::string_view name, std::string_view operation) {
  if (IsValid(name)) return true;
  LOG_WARNING(std::string(operation) + ": invalid name refused: \"" + Printable(name) + "\"");
  return false;
}

}  // namespace StorageName
