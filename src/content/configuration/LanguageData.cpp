/*
 * Selects a row's text column for a language. The result refers into the row, so it must not
 * outlive it, and it can be an empty optional: a missing translation is not replaced by the
 * English text here.
 */
#include "content/configuration/LanguageData.h"

const std::optional<std::string>& LanguageData::Column(LanguageType type) const {
  switch (type) {
    case LanguageType::english: return c_english;
    case LanguageType::chinese_simple: return c_chinese_simple;
    case LanguageType::chinese_traditional: return c_chinese_traditional;
    case LanguageType::german: return c_german;
    case LanguageType::spanish: return c_spanish;
    case LanguageType::french: return c_french;
    case LanguageType::hindi: return c_hindi;
    case LanguageType::italian: return c_italian;
    case LanguageType::japanese: return c_japanese;
    case LanguageType::korean: return c_korean;
    case LanguageType::portuguese: return c_portuguese;
    case LanguageType::russian: return c_russian;
    case LanguageType::swedish: return c_swedish;
    case LanguageType::thai: return c_thai;
    case LanguageType::turkish: return c_turkish;
    case LanguageType::vietnamese: return c_vietnamese;
    case LanguageType::indonesia: return c_indonesia;
  }
  // Reached only by a number cast to the enum that matches no case.
  return c_english;
}
