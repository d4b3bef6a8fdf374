#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/transport.h"

namespace engine::net {

// A frame-exact stand-in for the network (tests). Each URL is answered by its script, one step per publish;
// a URL without a script fails "Cannot connect to destination host" at the first publish. File reads are answered
// whole at the first publish.
class ScriptedTransport final : public Transport {
 public:
  struct Answer {
    int status = 200;
    std::string reason;
    std::vector<std::pair<std::string, std::string>> headers;
    // One chunk per publish, the first one with the headers; the transfer finishes with the last.
    std::vector<std::string> chunks;
    bool send_length = true;  // Content-Length = the sum of the chunks
    // Fails with this error at the given publish (1 = the first after Start) instead of going on.
    std::optional<std::pair<int, std::string>> error_at;
    bool never = false;  // never answers
  };

  void Script(std::string url, Answer answer) { scripts_[std::move(url)] = std::move(answer); }
  int RequestCount(const std::string& url) const;
  // Transfers started and not yet finished or cancelled.
  size_t OpenTransfers() const;

  void Start(std::shared_ptr<Transfer> transfer) override;
  void Cancel(const std::shared_ptr<Transfer>& transfer) override;
  void OnPublish() override;

 private:
  struct Running {
    std::shared_ptr<Transfer> transfer;
    int frame = 0;
  };
  std::map<std::string, Answer> scripts_;
  std::map<std::string, int> counts_;
  std::vector<Running> running_;
};

}  // namespace engine::net
