/*
 * Builds JSON text by appending to one string as calls arrive, keeping no nesting stack, so the
 * caller must pair each Begin with its End and follow each Key with one value. Values and opening
 * brackets first go through Separate, which places the comma from two flags shared by the whole
 * writer. Failures don't stop the output: the first reason is kept and a null fills the slot.
 */
#include "engine/io/codec/json_writer.h"

#include <charconv>
#include <cmath>

#include "engine/io/codec/utf8.h"

namespace engine {

// For {"a":1,"b":2}: "a" finds no pending comma but leaves one due, 1 uses up after_key_ and adds
// none, and "b" then gets the comma.
void JsonWriter::Separate() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (need_comma_) out_.push_back(',');
  need_comma_ = true;
}

void JsonWriter::BeginObject() {
  Separate();
  out_.push_back('{');
  need_comma_ = false;
}

void JsonWriter::EndObject() {
  out_.push_back('}');
  // The closed object is itself an element of its parent, so whatever follows it there needs a
  // comma.
  need_comma_ = true;
}

void JsonWriter::BeginArray() {
  Separate();
  out_.push_back('[');
  need_comma_ = false;
}

void JsonWriter::EndArray() {
  out_.push_back(']');
  need_comma_ = true;
}

void JsonWriter::Key(std::string_view key) {
  // String also calls Separate, so the comma between members is written before the key.
  String(key);
  out_.push_back(':');
  after_key_ = true;
}

void JsonWriter::Null() {
  Separate();
  out_ += "null";
}

void JsonWriter::Bool(bool v) {
  Separate();
  out_ += v ? "true" : "false";
}

void JsonWriter::Int(std::int64_t v) {
  Separate();
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  out_.append(buf, end);
}

void JsonWriter::UInt(std::uint64_t v) {
  Separate();
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  out_.append(buf, end);
}

void JsonWriter::Float(float v) {
  if (!std::isfinite(v)) {
    Fail("cannot write a non-finite number");
    Separate();
    out_ += "null";
    return;
  }
  Separate();
  if (v == 0 && std::signbit(v)) {  // "-0" would read back as the integer 0
    out_ += "-0.0";
    return;
  }
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  out_.append(buf, end);
}

void JsonWriter::Double(double v) {
  if (!std::isfinite(v)) {
    Fail("cannot write a non-finite number");
    Separate();
    out_ += "null";
    return;
  }
  Separate();
  if (v == 0 && std::signbit(v)) {
    out_ += "-0.0";
    return;
  }
  char buf[40];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  out_.append(buf, end);
}

void JsonWriter::String(std::string_view v) {
  Separate();
  static constexpr char kHex[] = "0123456789abcdef";
  // Invalid input has at least one byte and each bad part becomes U+FFFD, so an empty clean can
  // only mean that v was valid.
  const std::string clean = IsValidUtf8(v) ? std::string() : ReplaceInvalidUtf8(v);
  const std::string_view text = clean.empty() ? v : std::string_view(clean);
  out_.push_back('"');
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    switch (c) {
      case '"': out_ += "\\\""; break;
      case '\\': out_ += "\\\\"; break;
      case '\n': out_ += "\\n"; break;
      case '\r': out_ += "\\r"; break;
      case '\t': out_ += "\\t"; break;
      case '\b': out_ += "\\b"; break;
      case '\f': out_ += "\\f"; break;
      default:
        if (u < 0x20) {
          out_ += "\\u00";
          out_.push_back(kHex[u >> 4]);
          out_.push_back(kHex[u & 0xF]);
        } else {
          out_.push_back(c);
        }
    }
  }
  out_.push_back('"');
}

void JsonWriter::Raw(std::string_view json) {
  Separate();
  out_ += json;
}

void JsonWriter::Fail(std::string reason) {
  if (failure_.empty()) failure_ = std::move(reason);
}

}  // namespace engine
