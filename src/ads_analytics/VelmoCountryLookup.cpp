// The country lookup: the device's public address from an IP-echo service, then its country from a geolocation
// service. The echo's answer is outside input: only an IPv4 or IPv6 literal goes into the second request.
#include <arpa/inet.h>

#include <cctype>
#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "ads_analytics/VelmoPluginAndroid.h"
#include "engine/core/log.h"
#include "engine/net/web_request.h"
#include "storage/LV_PlayerSaveConfig.h"

namespace {

std::string Trimmed(const std::string& text) {
  // Text made of these characters alone gives an empty string. Otherwise the cut runs from the
  // first to the last other character, so inner spaces stay.
  const char* space = " \t\r\n";
  const size_t first = text.find_first_not_of(space);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// Everything but the unreserved characters, percent-encoded (an IPv6 literal's colons).
std::string QueryEscaped(const std::string& text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  // Taken as unsigned because isalnum is undefined for negative values, and so that the shift
  // below gives an index from 0 to 15.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      // High half first, then low: a colon is 0x3A and becomes "%3A", so "::1" turns into
      // "%3A%3A1".
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0xF]);
    }
  }
  return out;
}

std::string BodyOf(const engine::net::WebRequest& request) {
  const auto& bytes = request.Bytes();
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

std::optional<std::string> VelmoPluginAndroid::EchoedAddress(const std::string& answer) {
  const std::string address = Trimmed(answer);
  // The length limit turns away a whole web page before it is parsed as an address.
  if (address.empty() || address.size() > INET6_ADDRSTRLEN) return std::nullopt;
  // Sized for the 16 bytes of IPv6, which also holds the 4 of IPv4. The bytes are not used: only
  // whether the parse succeeds matters, and the text itself is returned.
  unsigned char buffer[sizeof(in6_addr)];
  if (inet_pton(AF_INET, address.c_str(), buffer) == 1 || inet_pton(AF_INET6, address.c_str(), buffer) == 1)
    return address;
  return std::nullopt;
}

engine::Routine VelmoPluginAndroid::IpDemand() {
  // A reference to the static settings, so it stays valid across the waits below. The geolocation
  // address is read only after the first answer has arrived.
  const Settings& settings = CurrentSettings();
  if (settings.ipEchoURL.empty() || settings.geoURL.empty()) {
    LOG_INFO("VelmoPluginAndroid: no IP-echo or geolocation address set; no country lookup");
    co_return;
  }
  std::unique_ptr<engine::net::WebRequest> echo = engine::net::WebRequest::Get(settings.ipEchoURL);
  // The routine is suspended on the request here. Error and body are looked at only after it
  // resumes.
  co_yield echo->Send();
  if (echo->Error()) {
    LOG_ERROR("error is login:" + *echo->Error());
    co_return;
  }
  const std::optional<std::string> address = EchoedAddress(BodyOf(*echo));
  if (!address) {
    LOG_WARNING("VelmoPluginAndroid: the IP-echo answer is no address; no country lookup");
    co_return;
  }
  // Trailing slashes are cut from a copy so that the path added next does not begin with a double
  // slash.
  std::string geoURL = settings.geoURL;
  while (!geoURL.empty() && geoURL.back() == '/') geoURL.pop_back();
  std::unique_ptr<engine::net::WebRequest> geo =
      engine::net::WebRequest::Get(geoURL + "/json.gp?ip=" + QueryEscaped(*address));
  co_yield geo->Send();
  if (geo->Error()) {
    LOG_ERROR("error is login:" + *geo->Error());
    co_return;
  }
  const std::string body = BodyOf(*geo);
  LOG_INFO("获取到国家" + body);
  // A map of texts: members of other kinds are left out.
  std::map<std::string, std::string> answer;
  // Catches malformed JSON as well as the exception thrown for a non-object. Either way the lookup
  // ends with no country set.
  try {
    const nlohmann::json parsed = nlohmann::json::parse(body);
    if (!parsed.is_object()) throw std::runtime_error("the answer is no JSON object");
    for (const auto& [key, value] : parsed.items())
      if (value.is_string()) answer[key] = value.get<std::string>();
  } catch (const std::exception& e) {
    LOG_WARNING(std::string("解析国家错误") + e.what());
    co_return;
  }
  if (answer.empty()) co_return;
  const auto found = answer.find("geoplugin_countryName");
  // A country name that is missing, or was no string and so never entered the map, ends the lookup
  // here. The record's country stays as it was, and a routine waiting for it goes on waiting.
  if (found == answer.end()) co_return;
  state().country = found->second;
  LOG_INFO("获取到国家" + found->second);
  // The save may not be there yet, so it is tried once a second. The record is fetched anew on
  // each pass, which avoids holding a pointer into the save across a wait.
  for (;;) {
    if (PlayerEventInfo* record = PlayerRecord()) {
      record->country = state().country;
      break;
    }
    co_yield engine::WaitSeconds{1.0};
  }
}
