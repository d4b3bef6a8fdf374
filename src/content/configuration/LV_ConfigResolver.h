#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/configuration/ConfigRows.h"
#include "content/configuration/TotalConfigData.h"

// Reads the configuration document into a TotalConfigData.
class LV_ConfigResolver {
 public:
  // The document text. None when it is not JSON or a row key holds a value of the wrong JSON type.
  static std::optional<TotalConfigData> Parse(std::string_view json);

  // The stored and downloaded form: a zip archive whose first named entry is the UTF-8 document text. On
  // success `json_text` receives the text (the agent saves it).
  static std::optional<TotalConfigData> ParseCompressdBytes(std::span<const uint8_t> src_bytes, std::string& json_text);

  // Rows of a language JSON ({"Language": [rows]}) appended to `out`; false (nothing appended) when the text
  // does not read.
  static bool ParseLanguageJson(std::string_view json, std::vector<LanguageData>& out);

  // The `Language` section: Base64 of a zip of a language JSON. Any failure gives an empty list.
  static std::vector<LanguageData> ParseLanguageSection(std::string_view base64_zip);

  // Bubble rows to records, and records to a map by picture id (the first record of an id wins).
  static std::vector<TalkTextPosData> ParseTalkTextPosConfig(const std::vector<TalkTextPosRow>& rows);
  static std::map<std::string, TalkTextPosData> ParseTalkTextPos2DicConfig(const std::vector<TalkTextPosData>& list);

  // Picture rows of the first and third lists, joined (the second is not read).
  static std::vector<PictureData> ParsePicData_MultiGroups(const std::vector<PictureRow>& first,
                                                           const std::vector<PictureRow>& second,
                                                           const std::vector<PictureRow>& third);

  // Chooses among the parts of a "|"-separated banner text; uniform by default. Tests set a fixed choice.
  static std::function<size_t(size_t count)> pickPart;

  static PictureData ToPictureData(const PictureRow& row);
};
