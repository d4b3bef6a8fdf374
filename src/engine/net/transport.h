#pragma once

#include <memory>

#include "engine/net/transfer.h"

namespace engine::net {

// Moves bytes for requests. The desktop uses libcurl on one I/O thread (CurlTransport); tests may put a scripted
// transport in its place. Start and Cancel are called on the main thread.
class Transport {
 public:
  virtual ~Transport() = default;
  // Begins the transfer; the transport fills it from any thread and finishes it exactly once.
  virtual void Start(std::shared_ptr<Transfer> transfer) = 0;
  // The transfer is no longer wanted; a transport finishes it soon (any error text) and frees its resources.
  virtual void Cancel(const std::shared_ptr<Transfer>& transfer) = 0;
  // Called on the main thread at each publish, before results are read (a scripted transport advances a frame).
  virtual void OnPublish() {}
};

// The transport requests use; created on first use (a CurlTransport) unless one was set.
Transport& CurrentTransport();
// Replaces the transport (tests); the old one is destroyed, which stops its transfers. Null returns to the default.
void SetTransport(std::unique_ptr<Transport> transport);

}  // namespace engine::net
