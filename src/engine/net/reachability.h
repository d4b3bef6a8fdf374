#pragma once

#include <optional>
#include <string_view>

namespace engine::net {

// What the device reports about its network. Requests read it at Send only.
enum class NetworkReachability { NotReachable = 0, ViaCarrier = 1, ViaLocalArea = 2 };

// Any thread. The desktop default is ViaLocalArea; tests and the host's --net setting change it.
NetworkReachability Reachability();
void SetReachability(NetworkReachability value);

// "off", "carrier", "lan" (the host's --net values); none for anything else.
std::optional<NetworkReachability> ParseReachability(std::string_view text);

}  // namespace engine::net
