#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The compact JSON writer of every stored record. Single-precision floats are written in their shortest
// round-trip form (1.4f -> 1.4), doubles in theirs; integers exactly. NaN and infinity cannot be written:
// they mark the writer failed and the caller drops the whole text. Only '"', '\' and U+0000..U+001F are
// escaped; invalid UTF-8 in a text is written as U+FFFD.
class JsonWriter {
 public:
  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  void Key(std::string_view key);
  void Null();
  void Bool(bool v);
  void Int(std::int64_t v);
  void UInt(std::uint64_t v);
  void Float(float v);
  void Double(double v);
  void String(std::string_view v);
  // Already-formed JSON text, written as it is.
  void Raw(std::string_view json);

  bool failed() const { return !failure_.empty(); }
  const std::string& failure() const { return failure_; }
  void Fail(std::string reason);

  const std::string& text() const { return out_; }
  std::string Take() { return std::move(out_); }

 private:
  void Separate();
  std::string out_;
  std::string failure_;
  bool need_comma_ = false;
  bool after_key_ = false;
};

}  // namespace engine
