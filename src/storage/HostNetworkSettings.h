#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/net/reachability.h"

// The brimvale host's network settings:
//   --cdn-host HOST[:PORT]     the content network's host (default: none; with no host the network counts as
//                              unreachable and the app runs on its built-in package)
//   --net off|carrier|lan      the reachability the device reports (default lan when a host is given)
//   --clock-url URL            an endpoint of the network clock (give it twice for both; default: the built-in pair)
struct HostNetworkSettings {
  static constexpr const char* kUsage = "[--cdn-host HOST[:PORT]] [--net off|carrier|lan] [--clock-url URL]...";

  std::optional<std::string> cdnHost;
  std::optional<engine::net::NetworkReachability> net;
  std::vector<std::string> clockUrls;

  // When argv[i] is one of the options above, reads it and its value (advancing i) and returns true; a bad or
  // missing value sets error. Other arguments return false.
  bool TakeOption(int argc, char** argv, int& i, std::string& error);
  // Sets the host list, the reachability and the clock's endpoints.
  void Apply() const;
  // The reachability Apply sets.
  engine::net::NetworkReachability EffectiveReachability() const;
};
