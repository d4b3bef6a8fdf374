#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/date_time.h"
#include "engine/core/time_zone.h"

namespace engine {

// The device's wall clock and time zone, both injectable. Any thread.
//   UtcNowMs()     ms since 1970-01-01 UTC (the system clock unless a source is set)
//   UtcTicks()     100 ns ticks since 0001-01-01: ms x 10,000 + 621,355,968,000,000,000
//   LocalNowMs()   UTC + the zone's offset at that instant; LocalTicks(), LocalNow() the same as ticks / DateTime
//   ToLocalMs / ToUtcMs convert any instant (ToUtcMs picks the earlier reading of a repeated local hour)
// The zone defaults to the system zone; tests use a fixed "UTC" or a POSIX rule.
class DeviceClock {
 public:
  static constexpr int64_t kTicksPerMs = 10'000;
  static constexpr int64_t kTicksAtUnixEpoch = 621'355'968'000'000'000;

  static int64_t UtcNowMs();
  static int64_t LocalNowMs() { return ToLocalMs(UtcNowMs()); }
  static int64_t UtcTicks() { return TicksFromMs(UtcNowMs()); }
  static int64_t LocalTicks() { return TicksFromMs(LocalNowMs()); }
  static DateTime UtcNow() { return DateTime::FromUnixMs(UtcNowMs()); }
  static DateTime LocalNow() { return DateTime::FromUnixMs(LocalNowMs()); }

  static int64_t ToLocalMs(int64_t utc_ms);
  static int64_t ToUtcMs(int64_t local_ms);
  static constexpr int64_t TicksFromMs(int64_t ms) { return ms * kTicksPerMs + kTicksAtUnixEpoch; }
  static constexpr int64_t MsFromTicks(int64_t ticks) { return (ticks - kTicksAtUnixEpoch) / kTicksPerMs; }

  static std::shared_ptr<const TimeZone> Zone();
  static void SetZone(std::shared_ptr<const TimeZone> zone);  // null: the system zone
  // A source of UTC ms (tests); null: the system clock.
  static void SetSource(std::function<int64_t()> utc_ms);
  // Both back to the system's.
  static void Restore();
};

}  // namespace engine
