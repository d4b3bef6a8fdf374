#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/io/codec/base64.h"
#include "engine/io/codec/gzip.h"
#include "engine/io/codec/zip.h"

// The runtime downloads as the content network serves them, and the like agent's saved copy.
namespace runtime_data_files {

inline std::span<const uint8_t> Span(const std::string& text) {
  return std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

inline std::vector<uint8_t> Zipped(const std::string& json, const char* entry = "data.json") {
  auto zipped = engine::ZipSingle(Span(json), entry, 6);
  return zipped ? *zipped : std::vector<uint8_t>{};
}

inline std::vector<uint8_t> Gzipped(const std::string& text) { return engine::Gzip(Span(text), 3); }

inline std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// An event element with an id, an order and any further keys (a JSON fragment starting with a comma).
inline std::string Event(const std::string& id, int order, const std::string& more = "") {
  return R"({"c_Eventid": ")" + id + R"(", "c_order": )" + std::to_string(order) + more + "}";
}

inline std::string EventFile(const std::vector<std::string>& events) {
  std::string list;
  for (const auto& e : events) list += (list.empty() ? "" : ",") + e;
  return R"({"Event": [)" + list + "]}";
}

// The like agent's saved copy: the map's JSON in Base64, as UTF-8 bytes.
inline std::vector<uint8_t> SavedLikes(const std::string& json) {
  const std::string encoded = engine::Base64Encode(Span(json));
  return std::vector<uint8_t>(encoded.begin(), encoded.end());
}

}  // namespace runtime_data_files
