#pragma once

#include <functional>
#include <utility>
#include <vector>

// A multicast event of the SDK layer: handlers are added with a token and removed by it; raising calls a snapshot,
// so a handler may remove itself.
template <typename... Args>
class SdkEvent {
 public:
  using Handler = std::function<void(Args...)>;
  int Add(Handler handler) {
    handlers_.emplace_back(++next_, std::move(handler));
    return next_;
  }
  void Remove(int token) {
    std::erase_if(handlers_, [token](const auto& h) { return h.first == token; });
  }
  bool HasHandlers() const { return !handlers_.empty(); }
  void Raise(Args... args) const {
    auto snapshot = handlers_;
    for (const auto& h : snapshot) h.second(args...);
  }
  void Clear() { handlers_.clear(); }

 private:
  std::vector<std::pair<int, Handler>> handlers_;
  int next_ = 0;
};
