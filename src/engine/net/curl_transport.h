#pragma once

#include <memory>
#include <string>

#include "engine/net/transport.h"

namespace engine::net {

// libcurl on one I/O thread: up to 16 transfers at once over reused connections, HTTP/1.1 GET with no headers of
// the app's own, identity encoding, no proxy, at most 8 redirects, verified peers. File reads ("file://") run on the
// same thread in 1 MiB blocks. The thread starts with the first transfer.
class CurlTransport final : public Transport {
 public:
  struct Options {
    // Tests: any host but the loopback one fails "Cannot connect to destination host" before a byte is sent.
    bool loopback_only = false;
  };

  CurlTransport();
  explicit CurlTransport(Options options);
  ~CurlTransport() override;  // stops the I/O thread; unfinished transfers end "Request aborted"

  void Start(std::shared_ptr<Transfer> transfer) override;
  void Cancel(const std::shared_ptr<Transfer>& transfer) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The engine's error text for a failed libcurl transfer. got_response: a status line had arrived;
// too_large: the body passed its cap.
std::string CurlErrorText(int curl_code, bool got_response, bool too_large);

// Whether a URL's host is this machine's loopback ("127.x.x.x", "localhost", "::1").
bool IsLoopbackUrl(const std::string& url);

}  // namespace engine::net
