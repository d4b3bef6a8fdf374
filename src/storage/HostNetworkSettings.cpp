/*
 * Collects the network options from the command line and then hands them to the engine and the
 * storage layer. TakeOption is called once per argument and only fills the fields; nothing takes
 * effect until Apply runs.
 */
#include "storage/HostNetworkSettings.h"

#include <string_view>

#include "engine/core/log.h"
#include "engine/net/request_url.h"
#include "framework/time/LV_ClockMgr.h"
#include "storage/LV_UrlDef.h"

bool HostNetworkSettings::TakeOption(int argc, char** argv, int& i, std::string& error) {
  const std::string_view option = argv[i];
  if (option != "--cdn-host" && option != "--net" && option != "--clock-url") return false;
  if (i + 1 >= argc) {
    // Returns true even so, because the option was recognised; callers must look at error as well
    // as the result.
    error = std::string(option) + " needs a value";
    return true;
  }
  // Steps onto the value even if it is then rejected, so it is not read as an option next.
  const std::string value = argv[++i];
  if (option == "--cdn-host") {
    if (!LV_UrlDef::IsValidHost(value)) {
      error = "--cdn-host: not a host or host:port: " + value;
    } else {
      cdnHost = value;
    }
  } else if (option == "--net") {
    net = engine::net::ParseReachability(value);
    if (!net) error = "--net: expected off, carrier or lan, not " + value;
  } else {
    if (engine::net::ClassifyRequestUrl(value, "").kind != engine::net::RequestUrl::Kind::Http) {
      error = "--clock-url: not an http or https URL: " + value;
    } else {
      // Repeated URLs add up, while a repeated --cdn-host replaces the earlier host.
      clockUrls.push_back(value);
    }
  }
  return true;
}

engine::net::NetworkReachability HostNetworkSettings::EffectiveReachability() const {
  if (!cdnHost) return engine::net::NetworkReachability::NotReachable;
  return net.value_or(engine::net::NetworkReachability::ViaLocalArea);
}

void HostNetworkSettings::Apply() const {
  if (cdnHost) LV_UrlDef::SetContentHosts({*cdnHost});
  if (!cdnHost && net && *net != engine::net::NetworkReachability::NotReachable) {
    LOG_WARNING("--net has no effect without --cdn-host: the network counts as unreachable");
  }
  engine::net::SetReachability(EffectiveReachability());
  // With no URL given, the clock keeps its own endpoints.
  if (!clockUrls.empty()) LV_ClockMgr::SetConfiguredURLs(clockUrls);
}
