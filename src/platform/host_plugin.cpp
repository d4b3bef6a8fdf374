/*
 * Records the calls made to the host plug-in and holds the latest listener, which CallListener
 * invokes by method name. One mutex guards both, and a static reset registered with the world on
 * first use clears them.
 */
#include "platform/host_plugin.h"

#include "engine/core/world.h"

namespace platform {

namespace {

constexpr size_t kKeptCalls = 1024;

HostPlugin& ThePlugin() {
  static HostPlugin plugin;
  static const bool resetRegistered = [] {
    engine::World::AddStaticReset([] { plugin.Reset(); });
    return true;
  }();
  (void)resetRegistered;
  return plugin;
}

}  // namespace

HostPlugin* HostPlugin::Obtain(std::string_view className) { return className == kClassName ? &ThePlugin() : nullptr; }

void HostPlugin::setListener(std::shared_ptr<HostProxy> listener) {
  std::lock_guard lock(mutex_);
  // The interface name is read before the move below empties the pointer. Once 1024 calls are kept
  // this one goes unrecorded, yet the listener is still replaced.
  if (calls_.size() < kKeptCalls)
    calls_.push_back({"setListener", {listener ? HostValue(listener->interfaceName) : HostValue()}, {}});
  listener_ = std::move(listener);
}

void HostPlugin::CustumEvent(const std::string& eventId, std::vector<std::pair<std::string, std::string>> map) {
  std::lock_guard lock(mutex_);
  if (calls_.size() < kKeptCalls) calls_.push_back({"CustumEvent", {HostValue(eventId)}, std::move(map)});
}

bool HostPlugin::CallListener(const std::string& method, const std::vector<HostValue>& args) {
  std::shared_ptr<HostProxy> listener;
  {
    std::lock_guard lock(mutex_);
    // The copy keeps the listener alive, and invoking it after unlocking lets it call back into
    // the plug-in without deadlock.
    listener = listener_;
  }
  if (!listener || !listener->invoke) return false;
  listener->invoke(method, args);
  return true;
}

std::vector<HostPlugin::Call> HostPlugin::Calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

void HostPlugin::Reset() {
  std::lock_guard lock(mutex_);
  calls_.clear();
  listener_.reset();
}

}  // namespace platform
