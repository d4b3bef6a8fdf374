/*
 * Decides whether a link may go to the platform's URL opener and passes on those that qualify.
 * OpenWebAddress runs IsWebAddress first; a refused link ends in a warning, with its control
 * characters escaped for the log.
 */
#include "storage/RemoteLinkGate.h"

#include <cctype>

#include "engine/core/log.h"
#include "platform/url_opener.h"
#include "storage/StorageName.h"

namespace RemoteLinkGate {

namespace {

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

bool IsWebAddress(std::string_view url) {
  std::string_view rest;
  if (StartsWithNoCase(url, "https://")) rest = url.substr(8);
  else if (StartsWithNoCase(url, "http://")) rest = url.substr(7);
  else return false;
  if (rest.empty()) return false;
  for (const char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
  }
  return true;
}

bool OpenWebAddress(const std::string& url, std::string_view where) {
  if (!IsWebAddress(url)) {
    engine::WriteLog(engine::LogType::Warning, std::string(where) + ": the link \"" + StorageName::Printable(url) +
                                                   "\" is not a web address; nothing is opened");
    return false;
  }
  platform::UrlOpener::Get().Open(url);
  return true;
}

}  // namespace RemoteLinkGate
