/*
 * Keeps one process-wide reachability value in an atomic, which any thread may read or replace,
 * and parses setting text into such a value.
 */
#include "engine/net/reachability.h"

#include <atomic>

namespace engine::net {
namespace {
std::atomic<NetworkReachability> g_reachability{NetworkReachability::ViaLocalArea};
}

NetworkReachability Reachability() { return g_reachability.load(); }

void SetReachability(NetworkReachability value) { g_reachability.store(value); }

// Matching is exact: "LAN" or an empty text gives nullopt, not a fallback value.
std::optional<NetworkReachability> ParseReachability(std::string_view text) {
  if (text == "off") return NetworkReachability::NotReachable;
  if (text == "carrier") return NetworkReachability::ViaCarrier;
  if (text == "lan") return NetworkReachability::ViaLocalArea;
  return std::nullopt;
}

}  // namespace engine::net
