#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/io/codec/base64.h"
#include "engine/io/codec/json.h"
#include "storage/StorageName.h"

// Records to JSON bytes (plain or wrapped in Base64) and back, and the one-byte toggle that scrambles saved
// records. All text is UTF-8 without a byte-order mark; JSON is compact. Any thread.
//
// The save key `mycode` is a setting: every build that must read the same files uses the same key, so the default
// below never changes; a deployment that wants another key sets it before the first save is read or written.
class SerializeUtil {
 public:
  static constexpr std::uint8_t kDefaultSaveKey = 0xA7;
  static std::uint8_t mycode() { return key_.load(std::memory_order_relaxed); }
  static void SetSaveKey(std::uint8_t key) { key_.store(key, std::memory_order_relaxed); }

  // The record's JSON text as bytes; none when the record cannot be written (a NaN, say) or its text is empty.
  template <class T>
  static std::optional<engine::Bytes> ToBytes(const T& obj) {
    auto text = engine::ToJson(obj);
    if (!text || text->empty()) return std::nullopt;
    return engine::Bytes(text->begin(), text->end());
  }
  template <class T>
  static std::optional<engine::Bytes> ToBytes(const std::shared_ptr<T>& obj) {
    return obj ? ToBytes(*obj) : std::nullopt;
  }

  // The bytes of the Base64 text of the record's JSON text.
  template <class T>
  static std::optional<engine::Bytes> ToBytesAndEncode(const T& obj) {
    auto text = engine::ToJson(obj);
    if (!text || text->empty()) return std::nullopt;
    const std::string encoded = EncodeToBase64String(*text);
    return engine::Bytes(encoded.begin(), encoded.end());
  }
  template <class T>
  static std::optional<engine::Bytes> ToBytesAndEncode(const std::shared_ptr<T>& obj) {
    return obj ? ToBytesAndEncode(*obj) : std::nullopt;
  }

  // The form of the encoded local files: the toggled bytes of the Base64 text of the record's JSON (empty when
  // the record cannot be written), and back (none for empty or damaged bytes).
  template <class T>
  static engine::Bytes ToToggledEncodedBytes(const T& obj) {
    auto bytes = ToBytesAndEncode(obj);
    if (!bytes) return {};
    EncodeBytes(*bytes);
    return std::move(*bytes);
  }
  template <class T>
  static std::optional<T> FromToggledEncodedBytes(engine::Bytes bytes) {
    if (bytes.empty()) return std::nullopt;
    DecodeBytes(bytes);
    return ToObjectFromEncode<T>(bytes);
  }

  // Standard padded Base64 of the text's bytes; empty stays empty.
  static std::string EncodeToBase64String(std::string_view sourceStr) { return engine::Base64Encode(sourceStr); }
  // The text of the decoded bytes; empty stays empty; none for text that is not Base64.
  static std::optional<std::string> DecodeFromBase64String(std::string_view encodedStr);

  // The in-place toggle: every byte XOR the save key. Applying it twice restores the buffer.
  static void EncodeBytes(std::span<std::uint8_t> src) { Toggle(src, mycode()); }
  static void DecodeBytes(std::span<std::uint8_t> src) { Toggle(src, mycode()); }
  static void Toggle(std::span<std::uint8_t> src, std::uint8_t key) {
    for (auto& b : src) b ^= key;
  }

  // The record parsed from JSON bytes; none (with a warning) for bytes that are not a record of this type.
  template <class T>
  static std::optional<T> ToObject(std::span<const std::uint8_t> bytes) {
    return Parse<T>(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), "ToObject");
  }
  template <class T>
  static std::optional<T> ToObject(const engine::Bytes& bytes) {
    return ToObject<T>(std::span<const std::uint8_t>(bytes));
  }
  template <class T>
  static std::optional<T> ToObject(const std::optional<engine::Bytes>& bytes) {
    return bytes ? ToObject<T>(std::span<const std::uint8_t>(*bytes)) : std::nullopt;
  }

  // The record parsed from bytes of Base64 text of JSON; none for anything else, bad Base64 included.
  template <class T>
  static std::optional<T> ToObjectFromEncode(std::span<const std::uint8_t> bytes) {
    const auto text =
        DecodeFromBase64String(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!text) {
      LOG_WARNING("SerializeUtil: ToObjectFromEncode() failed: invalid Base64 text");
      return std::nullopt;
    }
    return Parse<T>(*text, "ToObjectFromEncode");
  }
  template <class T>
  static std::optional<T> ToObjectFromEncode(const engine::Bytes& bytes) {
    return ToObjectFromEncode<T>(std::span<const std::uint8_t>(bytes));
  }
  template <class T>
  static std::optional<T> ToObjectFromEncode(const std::optional<engine::Bytes>& bytes) {
    return bytes ? ToObjectFromEncode<T>(std::span<const std::uint8_t>(*bytes)) : std::nullopt;
  }

 private:
  template <class T>
  static std::optional<T> Parse(std::string_view text, const char* operation) {
    try {
      return engine::FromJson<T>(text);
    } catch (const std::exception& e) {
      LOG_WARNING(std::string("SerializeUtil: ") + operation + "() failed: " + StorageName::Printable(e.what()));
    }
    return std::nullopt;
  }

  static inline std::atomic<std::uint8_t> key_{kDefaultSaveKey};
};
