#pragma once

#include <functional>
#include <utility>

namespace engine {

// Removes a handler from its delegate when it goes out of scope (or at Disconnect). Move-only. A connection made by
// Delegate::Connect does nothing once its delegate is gone; other disconnect functions must keep their own target
// alive or checked.
class ScopedConnection {
 public:
  ScopedConnection() = default;
  explicit ScopedConnection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
  ScopedConnection(ScopedConnection&& o) noexcept : disconnect_(std::exchange(o.disconnect_, nullptr)) {}
  ScopedConnection& operator=(ScopedConnection&& o) noexcept {
    if (this != &o) {
      Disconnect();
      disconnect_ = std::exchange(o.disconnect_, nullptr);
    }
    return *this;
  }
  ScopedConnection(const ScopedConnection&) = delete;
  ScopedConnection& operator=(const ScopedConnection&) = delete;
  ~ScopedConnection() { Disconnect(); }

  void Disconnect() {
    if (auto d = std::exchange(disconnect_, nullptr)) d();
  }
  bool Connected() const { return static_cast<bool>(disconnect_); }

 private:
  std::function<void()> disconnect_;
};

}  // namespace engine
