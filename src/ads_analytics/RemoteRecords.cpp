/*
 * Turns the JSON texts of the remote configuration into two record types and answers whether the
 * promotion is meant for a language. Each FromJson parses the text once and then pulls its fields
 * out through Read, so keys it does not ask for are ignored. An empty text yields no record, while
 * malformed JSON or a field of the wrong kind throws std::runtime_error, which callers have to
 * catch.
 */
#include <algorithm>
#include <cctype>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "ads_analytics/CrossPromotionRemote.h"
#include "ads_analytics/Remote_FaceBookActivityInfo.h"

namespace {

// A missing key keeps the default; a key of the wrong kind fails the whole record.
template <typename T>
void Read(const nlohmann::json& obj, const char* key, T& out) {
  auto it = obj.find(key);
  if (it == obj.end()) return;
  // An explicit null is not the same as a missing key: a text field is emptied and loses its
  // default, while null for a bool or an int fails the record.
  if (it->is_null()) {
    if constexpr (std::is_same_v<T, std::string>) out.clear();
    else throw std::runtime_error(std::string("null for ") + key);
    return;
  }
  if constexpr (std::is_same_v<T, bool>) {
    if (!it->is_boolean()) throw std::runtime_error(std::string("not a bool: ") + key);
  } else if constexpr (std::is_same_v<T, int>) {
    // The check comes before get because get<int> would quietly turn 2.5 into 2. A value written
    // as 3.0 is also refused, since the parser stores it as a float.
    if (!it->is_number_integer()) throw std::runtime_error(std::string("not an integer: ") + key);
  } else {
    if (!it->is_string()) throw std::runtime_error(std::string("not a text: ") + key);
  }
  out = it->get<T>();
}

nlohmann::json ParseObject(std::string_view text) {
  // The false argument turns off the parser's own exceptions, so bad text comes back as a
  // discarded value and is reported below.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) throw std::runtime_error("invalid JSON");
  if (!doc.is_object()) throw std::runtime_error("not a JSON object");
  return doc;
}

std::string Trimmed(std::string_view s) {
  // The kept part is the half-open range b to e; a text of blanks alone ends with b equal to e and
  // gives an empty string.
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return std::string(s.substr(b, e - b));
}

}  // namespace

std::optional<CrossPromotionRemote> CrossPromotionRemote::FromJson(std::string_view text) {
  if (text.empty()) return std::nullopt;
  nlohmann::json doc = ParseObject(text);
  CrossPromotionRemote r;
  Read(doc, "android_url", r.android_url);
  Read(doc, "android_languages", r.android_languages);
  Read(doc, "android_open", r.android_open);
  Read(doc, "ios_languages", r.ios_languages);
  Read(doc, "ios_url", r.ios_url);
  Read(doc, "ios_open", r.ios_open);
  Read(doc, "open_condition_finishCount", r.open_condition_finishCount);
  Read(doc, "condition_finishCount", r.condition_finishCount);
  Read(doc, "open_condition_days", r.open_condition_days);
  Read(doc, "condition_days", r.condition_days);
  Read(doc, "check_open_promotionMin", r.check_open_promotionMin);
  Read(doc, "check_close_promotionMin", r.check_close_promotionMin);
  Read(doc, "big_banner_promotin_icon", r.big_banner_promotin_icon);
  Read(doc, "small_promotion_icon", r.small_promotion_icon);
  Read(doc, "open_big_banner_promotin_icon", r.open_big_banner_promotin_icon);
  Read(doc, "open_small_promotion_icon", r.open_small_promotion_icon);
  return r;
}

// Compares whole comma-separated entries of android_languages, ignoring case and surrounding
// blanks: "en, FR" accepts "fr" but not "f". An empty list accepts nothing.
bool CrossPromotionRemote::ShowsInLanguage(std::string_view language) const {
  std::string want = Trimmed(language);
  std::transform(want.begin(), want.end(), want.begin(), [](unsigned char c) { return std::tolower(c); });
  size_t start = 0;
  while (start <= android_languages.size()) {
    size_t end = android_languages.find(',', start);
    if (end == std::string::npos) end = android_languages.size();
    std::string item = Trimmed(std::string_view(android_languages).substr(start, end - start));
    std::transform(item.begin(), item.end(), item.begin(), [](unsigned char c) { return std::tolower(c); });
    if (!item.empty() && item == want) return true;
    // When the last entry ends at size(), start becomes size() + 1 and the loop stops.
    start = end + 1;
  }
  return false;
}

std::optional<Remote_FaceBookActivityInfo> Remote_FaceBookActivityInfo::FromJson(std::string_view text) {
  if (text.empty()) return std::nullopt;
  nlohmann::json doc = ParseObject(text);
  Remote_FaceBookActivityInfo r;
  auto it = doc.find("activity_infos");
  if (it != doc.end() && !it->is_null()) {
    if (!it->is_array()) throw std::runtime_error("not a list: activity_infos");
    for (const auto& item : *it) {
      // Null entries are skipped, but one entry of another wrong kind fails the whole list.
      if (item.is_null()) continue;
      if (!item.is_object()) throw std::runtime_error("not a record: activity_infos entry");
      SingleFaceBookActivityInfo e;
      Read(item, "isOpen", e.isOpen);
      Read(item, "Title", e.Title);
      Read(item, "content", e.content);
      Read(item, "picNameID", e.picNameID);
      Read(item, "jumpUrl", e.jumpUrl);
      Read(item, "isNew", e.isNew);
      r.activity_infos.push_back(std::move(e));
    }
  }
  return r;
}
