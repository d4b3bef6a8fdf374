#pragma once

#include <string_view>

// The languages a text row can carry, in their stored numbering.
enum class LanguageType {
  english = 0,
  chinese_simple = 1,
  chinese_traditional = 2,
  german = 3,
  spanish = 4,
  french = 5,
  hindi = 6,
  italian = 7,
  japanese = 8,
  korean = 9,
  portuguese = 10,
  russian = 11,
  swedish = 12,
  thai = 13,
  turkish = 14,
  vietnamese = 15,
  indonesia = 16,
};

// The member's name ("english", "chinese_simple", ...); "english" for a value outside the list.
std::string_view LanguageTypeName(LanguageType type);
