/*
 * Looks up a language's name in a table whose order must match the enum's numbering.
 */
#include "content/configuration/LanguageType.h"

#include <array>

std::string_view LanguageTypeName(LanguageType type) {
  static constexpr std::array<std::string_view, 17> kNames = {
      "english",  "chinese_simple", "chinese_traditional", "german",  "spanish", "french", "hindi",   "italian",
      "japanese", "korean",         "portuguese",          "russian", "swedish", "thai",   "turkish", "vietnamese",
      "indonesia"};
  // A negative value becomes a huge index here, so the one upper-bound test covers both ends.
  const auto index = static_cast<size_t>(type);
  return index < kNames.size() ? kNames[index] : kNames[0];
}
