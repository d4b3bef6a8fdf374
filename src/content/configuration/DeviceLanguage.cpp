/*
 * Finds the device's language code and maps it to one of the supported text languages. Set stores
 * an override that Get prefers over the environment, and ToLanguageType works on whatever code it
 * is given.
 */
#include "content/configuration/DeviceLanguage.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

// A function-local static is built on first use, so Set works however early it is called.
std::optional<std::string>& Override() {
  static std::optional<std::string> code;
  return code;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

}  // namespace

void DeviceLanguage::Set(std::optional<std::string> code) { Override() = std::move(code); }

std::string DeviceLanguage::Get() {
  if (Override()) return *Override();
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    // "C" and "POSIX" name no language, so the next variable is tried: LC_ALL=C with
    // LANG=de_DE.UTF-8 gives "de_DE.UTF-8".
    const char* value = std::getenv(name);
    if (value && *value && std::string_view(value) != "C" && std::string_view(value) != "POSIX") return value;
  }
  return "en";
}

LanguageType DeviceLanguage::ToLanguageType(std::string_view code) {
  // "pt_BR.UTF-8" becomes "pt_br", then language "pt" and rest "br".
  std::string c = Lower(code.substr(0, code.find('.')));  // drop ".UTF-8"
  std::string language = c.substr(0, c.find_first_of("_-"));
  // Without a separator there is no rest, and the size check avoids a substr past the end, which
  // would throw.
  std::string rest = language.size() < c.size() ? c.substr(language.size() + 1) : "";
  if (language == "zh") {
    // "hant" is matched as a prefix so that "zh-Hant-TW", whose rest is "hant-tw", also counts as
    // traditional.
    bool traditional = rest == "tw" || rest == "hk" || rest == "mo" || rest.rfind("hant", 0) == 0;
    return traditional ? LanguageType::chinese_traditional : LanguageType::chinese_simple;
  }
  static const std::pair<const char*, LanguageType> kLanguages[] = {
      {"fr", LanguageType::french},    {"de", LanguageType::german},     {"id", LanguageType::indonesia},
      {"in", LanguageType::indonesia}, {"it", LanguageType::italian},    {"ja", LanguageType::japanese},
      {"ko", LanguageType::korean},    {"pt", LanguageType::portuguese}, {"ru", LanguageType::russian},
      {"es", LanguageType::spanish},   {"sv", LanguageType::swedish},    {"th", LanguageType::thai},
      {"tr", LanguageType::turkish},   {"vi", LanguageType::vietnamese},
  };
  // The whole language part must be equal, so "ita" does not match "it" and falls through to
  // english.
  for (const auto& [prefix, type] : kLanguages)
    if (language == prefix) return type;
  return LanguageType::english;
}
