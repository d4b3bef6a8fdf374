/*
 * Reads the cross-promotion record from JSON and checks a language against its comma-separated
 * android list. Both sides of that check are trimmed and lower-cased first.
 */
#include "content/configuration/CrossPromotionRemote.h"

#include <algorithm>
#include <cctype>

namespace {

std::string LowerTrimmed(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  std::string out(s.substr(b, e - b));
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

}  // namespace

std::optional<CrossPromotionRemote> CrossPromotionRemote::FromJson(std::string_view text) {
  // Empty text means no record, not a parse error, so it is caught before the parser.
  if (text.empty()) return std::nullopt;
  return engine::FromJson<CrossPromotionRemote>(text);  // throws with the JSON path when it is not such a record
}

bool CrossPromotionRemote::ShowsInLanguage(std::string_view language) const {
  const std::string want = LowerTrimmed(language);
  size_t start = 0;
  // The last item sets end to the size and start to one past it, which ends the loop.
  while (start <= android_languages.size()) {
    size_t end = android_languages.find(',', start);
    if (end == std::string::npos) end = android_languages.size();
    std::string item = LowerTrimmed(std::string_view(android_languages).substr(start, end - start));
    // Empty items are skipped, so a blank language never matches. In "English, German" the second
    // item becomes "german" before the comparison.
    if (!item.empty() && item == want) return true;
    start = end + 1;
  }
  return false;
}
