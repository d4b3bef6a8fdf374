#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/io/codec/json.h"
#include "engine/io/files.h"

// The facade over the system's one JSON reader and writer (the engine's record layer). Records describe
// themselves with BRIMVALE_JSON (engine/io/codec/json.h).
class JsonHelper {
 public:
  enum class JsonLib { TextJson = 0, MessagePack = 1 };  // MessagePack is not implemented

  // None when obj is none or the library is not TextJson (or a value cannot be written, logged).
  template <class T>
  static std::optional<std::string> ToJson(const T* obj, JsonLib libType = JsonLib::TextJson) {
    if (!obj || libType != JsonLib::TextJson) return std::nullopt;
    return engine::ToJson(*obj);
  }
  template <class T>
  static std::optional<std::string> ToJson(const T& obj, JsonLib libType = JsonLib::TextJson) {
    return ToJson(&obj, libType);
  }

  // None for an empty text or another library. Reader errors (engine::JsonError) reach the caller.
  template <class T>
  static std::optional<T> ToObject(std::string_view jsonString, JsonLib libType = JsonLib::TextJson) {
    if (jsonString.empty() || libType != JsonLib::TextJson) return std::nullopt;
    return engine::FromJson<T>(jsonString);
  }

  // False for an empty path or another library; otherwise writes the text (UTF-8, replacing the file); a
  // failed write is logged and gives false.
  template <class T>
  static bool ToJsonFile(const T& obj, const std::string& fullFilePath, JsonLib libType = JsonLib::TextJson) {
    if (fullFilePath.empty() || libType != JsonLib::TextJson) return false;
    const auto text = engine::ToJson(obj);
    if (!text) return false;
    return engine::files::WriteAllText(fullFilePath, *text);
  }

  // None for an empty path; a file that cannot be read counts as no text. Reader errors reach the caller.
  template <class T>
  static std::optional<T> ToObjectWithPath(const std::string& jsonFilePath, JsonLib libType = JsonLib::TextJson) {
    if (jsonFilePath.empty()) return std::nullopt;
    const auto text = engine::files::ReadAllText(jsonFilePath);
    return ToObject<T>(text ? std::string_view(*text) : std::string_view(), libType);
  }
};
