/*
 * Owns the single transport that requests share, built on first use.
 */
#include "engine/net/transport.h"

#include "engine/net/curl_transport.h"

namespace engine::net {
namespace {
std::unique_ptr<Transport>& Slot() {
  static std::unique_ptr<Transport> transport;
  return transport;
}
}  // namespace

Transport& CurrentTransport() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<CurlTransport>();
  return *slot;
}

// References obtained earlier from CurrentTransport dangle after this, so callers should fetch it
// afresh for each use.
void SetTransport(std::unique_ptr<Transport> transport) { Slot() = std::move(transport); }

}  // namespace engine::net
