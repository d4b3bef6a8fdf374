#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "content/configuration/LanguageType.h"

// The device's language. A setting: tests and the command line set it; by default it comes from the
// environment's locale (LC_ALL, then LC_MESSAGES, then LANG), "en" when none is set.
class DeviceLanguage {
 public:
  // An ISO 639 code with an optional region or script ("de", "pt_BR", "zh_TW", "zh-Hant"); none returns to the
  // environment.
  static void Set(std::optional<std::string> code);
  static std::string Get();

  // The text language for a device language: Chinese (and simplified Chinese) to chinese_simple, traditional
  // Chinese (zh_TW, zh_HK, zh_MO, zh-Hant) to chinese_traditional, the other supported languages to theirs, and
  // every other language (Hindi and English included) to english.
  static LanguageType ToLanguageType(std::string_view code);
};
