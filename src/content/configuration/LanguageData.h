#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/configuration/LanguageType.h"
#include "engine/io/codec/json.h"

// One row of the text table: a key and its text in each language (none where the row has no such column).
struct LanguageData {
  std::optional<std::string> id;
  std::optional<std::string> c_english;
  std::optional<std::string> c_chinese_simple;
  std::optional<std::string> c_chinese_traditional;
  std::optional<std::string> c_german;
  std::optional<std::string> c_spanish;
  std::optional<std::string> c_french;
  std::optional<std::string> c_hindi;
  std::optional<std::string> c_italian;
  std::optional<std::string> c_japanese;
  std::optional<std::string> c_korean;
  std::optional<std::string> c_portuguese;
  std::optional<std::string> c_russian;
  std::optional<std::string> c_swedish;
  std::optional<std::string> c_thai;
  std::optional<std::string> c_turkish;
  std::optional<std::string> c_vietnamese;
  std::optional<std::string> c_indonesia;

  // The column of a language: `c_english` for english and for any value outside the list.
  const std::optional<std::string>& Column(LanguageType type) const;

  static auto JsonDescriptor() {
    using engine::JsonKey;
    return engine::JsonRecord(
        JsonKey("c_id", &LanguageData::id), JsonKey("c_english", &LanguageData::c_english),
        JsonKey("c_chs", &LanguageData::c_chinese_simple), JsonKey("c_cht", &LanguageData::c_chinese_traditional),
        JsonKey("c_german", &LanguageData::c_german), JsonKey("c_spanish", &LanguageData::c_spanish),
        JsonKey("c_french", &LanguageData::c_french), JsonKey("c_hindi", &LanguageData::c_hindi),
        JsonKey("c_italian", &LanguageData::c_italian), JsonKey("c_japanese", &LanguageData::c_japanese),
        JsonKey("c_korean", &LanguageData::c_korean), JsonKey("c_portuguese", &LanguageData::c_portuguese),
        JsonKey("c_russian", &LanguageData::c_russian), JsonKey("c_swedish", &LanguageData::c_swedish),
        JsonKey("c_thai", &LanguageData::c_thai), JsonKey("c_turkish", &LanguageData::c_turkish),
        JsonKey("c_vietnamese", &LanguageData::c_vietnamese), JsonKey("c_indonesia", &LanguageData::c_indonesia));
  }
};

// The language JSON: {"Language": [rows]}.
struct LanguageTable {
  std::vector<LanguageData> Language;
  BRIMVALE_JSON(LanguageTable, Language)
};
