/*
 * Answers time from a replaceable source and zone held in one mutex-guarded state, falling back to
 * the system's when either is null. Local conversions go through Zone(), which looks up the system
 * zone on first need and keeps it until SetZone or Restore.
 */
#include "engine/core/device_clock.h"

#include <chrono>
#include <mutex>

namespace engine {
namespace {

struct State {
  std::mutex mutex;
  std::function<int64_t()> source;
  std::shared_ptr<const TimeZone> zone;
};

State& S() {
  static State* s = new State;
  return *s;
}

}  // namespace

int64_t DeviceClock::UtcNowMs() {
  std::function<int64_t()> source;
  {
    // Copied out so that the source runs without the lock and may itself call this class.
    std::lock_guard lock(S().mutex);
    source = S().source;
  }
  if (source) return source();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::shared_ptr<const TimeZone> DeviceClock::Zone() {
  std::lock_guard lock(S().mutex);
  if (!S().zone) S().zone = TimeZone::System();
  return S().zone;
}

void DeviceClock::SetZone(std::shared_ptr<const TimeZone> zone) {
  std::lock_guard lock(S().mutex);
  S().zone = std::move(zone);
}

void DeviceClock::SetSource(std::function<int64_t()> utc_ms) {
  std::lock_guard lock(S().mutex);
  S().source = std::move(utc_ms);
}

void DeviceClock::Restore() {
  std::lock_guard lock(S().mutex);
  S().source = nullptr;
  S().zone = nullptr;
}

int64_t DeviceClock::ToLocalMs(int64_t utc_ms) { return utc_ms + int64_t{Zone()->OffsetSecondsAt(utc_ms)} * 1000; }

// In an autumn change from +2 h to +1 h, local 02:30 fits both 00:30 and 01:30 UTC, and 00:30 is
// returned. A local time skipped in spring fits no candidate, so the first guess stands.
int64_t DeviceClock::ToUtcMs(int64_t local_ms) {
  auto zone = Zone();
  // Try the offsets in effect around the moment; the earlier matching instant wins.
  int64_t best = local_ms - int64_t{zone->OffsetSecondsAt(local_ms)} * 1000;
  for (int64_t probe : {local_ms - 86'400'000, local_ms + 86'400'000}) {
    int64_t candidate = local_ms - int64_t{zone->OffsetSecondsAt(probe)} * 1000;
    if (ToLocalMs(candidate) == local_ms && (ToLocalMs(best) != local_ms || candidate < best)) best = candidate;
  }
  return best;
}

}  // namespace engine
