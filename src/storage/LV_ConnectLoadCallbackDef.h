#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

struct NetLoadSuccessArgs {
  float loadTime = 0;  // real seconds
  int loadByteCount = 0;
  std::string url;  // full address
  int cdnIndex = 0;
};

struct NetLoadFailedArgs {
  enum class Type { LoadFailed = 0, Timeout = 1, Abort = 2 };
  std::string url;  // full address
  int cdnIndex = 0;
  Type type = Type::LoadFailed;
};

// A small multicast event: handlers run in the order added, on the main thread. Add returns the token Remove takes.
template <class Args>
class NetLoadEvent {
 public:
  int Add(std::function<void(const Args&)> handler) {
    handlers_.emplace_back(++last_token_, std::move(handler));
    return last_token_;
  }
  void Remove(int token) {
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
      if (it->first == token) {
        handlers_.erase(it);
        return;
      }
    }
  }
  bool HasHandlers() const { return !handlers_.empty(); }
  // Runs a snapshot, so handlers may add or remove handlers.
  void Raise(const Args& args) const {
    auto snapshot = handlers_;
    for (const auto& [token, handler] : snapshot) handler(args);
  }
  void Clear() { handlers_.clear(); }

 private:
  std::vector<std::pair<int, std::function<void(const Args&)>>> handlers_;
  int last_token_ = 0;
};

// The download events every finished download raises once.
struct LV_ConnectLoadCallbackDef {
  static NetLoadEvent<NetLoadSuccessArgs> onNetLoadSuccess;
  static NetLoadEvent<NetLoadFailedArgs> onNetLoadFailed;
};
