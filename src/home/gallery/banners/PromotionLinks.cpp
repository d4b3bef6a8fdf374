/*
 * OpenWebAddress puts IsWebAddress in front of the platform's link opener, while
 * IsLoadableIconName only answers for a picture name and leaves the loading to its caller.
 */
#include "home/gallery/banners/PromotionLinks.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "platform/url_opener.h"
#include "storage/StorageName.h"

namespace PromotionLinks {

// The scheme matches in any letter case and something must follow it: the bare 7-character http
// scheme fails, one more character passes. A space or control character anywhere refuses the
// address.
bool IsWebAddress(const std::string& url) {
  std::string lower = url.substr(0, 8);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  size_t rest = 0;
  if (lower.starts_with("https://")) rest = 8;
  else if (lower.starts_with("http://")) rest = 7;
  else return false;
  if (url.size() <= rest) return false;
  return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

bool OpenWebAddress(const std::string& url, const char* what) {
  if (!IsWebAddress(url)) {
    LOG_ERROR(std::string(what) + ": not a web address, not opened: \"" + StorageName::Printable(url) + "\"");
    return false;
  }
  platform::UrlOpener::Get().Open(url);
  return true;
}

bool IsLoadableIconName(const std::string& name, const char* what) {
  // An empty name is refused without a log line.
  if (name.empty()) return false;
  if (StorageName::IsValid(name)) return true;
  LOG_ERROR(std::string(what) + ": the picture name \"" + StorageName::Printable(name) +
            "\" is refused; nothing loaded");
  return false;
}

}  // namespace PromotionLinks
