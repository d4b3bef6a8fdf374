/*
 * Converts between the seconds used here, the milliseconds of the engine's device clock and the
 * ticks of a date, and passes the rest on to that clock, where the current source and zone are
 * held. Going to whole seconds rounds down, so instants before 1970 land in the right second.
 */
#include "framework/time/LocalTime.h"

#include "engine/core/device_clock.h"
#include "engine/core/time_zone.h"

namespace {

// C++ division rounds toward zero; this takes one more off when there is a remainder and the signs
// differ: -1 / 1000 gives -1, not 0, while -2000 / 1000 stays -2. b must not be 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// A zone given as an offset function (tests that shape their own daylight-saving rule).
class FunctionZone : public engine::TimeZone {
 public:
  explicit FunctionZone(LocalTime::Zone fn) : fn_(std::move(fn)) {}
  int32_t OffsetSecondsAt(int64_t utc_ms) const override { return static_cast<int32_t>(fn_(FloorDiv(utc_ms, 1000))); }
  std::string Name() const override { return "custom"; }

 private:
  LocalTime::Zone fn_;
};

}  // namespace

int64_t LocalTime::WallSeconds(engine::DateTime date) {
  return FloorDiv(date.Ticks() - engine::DateTime::kUnixEpochTicks, engine::TimeSpan::kTicksPerSecond);
}

engine::DateTime LocalTime::FromWallSeconds(int64_t seconds) { return engine::DateTime::FromUnixMs(seconds * 1000); }

int64_t LocalTime::NowUtcMs() { return engine::DeviceClock::UtcNowMs(); }

int64_t LocalTime::OffsetAt(int64_t utcSeconds) {
  return engine::DeviceClock::Zone()->OffsetSecondsAt(utcSeconds * 1000);
}

engine::DateTime LocalTime::Now() { return engine::DeviceClock::LocalNow(); }

engine::DateTime LocalTime::LocalFromUtcSeconds(int64_t utcSeconds) {
  return engine::DateTime::FromUnixMs(engine::DeviceClock::ToLocalMs(utcSeconds * 1000));
}

int64_t LocalTime::UtcSecondsFromLocal(engine::DateTime local) {
  return FloorDiv(engine::DeviceClock::ToUtcMs(local.ToUnixMs()), 1000);
}

void LocalTime::SetClock(std::function<int64_t()> utcMs) { engine::DeviceClock::SetSource(std::move(utcMs)); }

void LocalTime::SetZone(Zone zone) {
  engine::DeviceClock::SetZone(zone ? std::make_shared<FunctionZone>(std::move(zone)) : nullptr);
}

LocalTime::Zone LocalTime::FixedZone(int64_t offsetSeconds) {
  return [offsetSeconds](int64_t) { return offsetSeconds; };
}

LocalTime::Zone LocalTime::SystemZone() {
  // Looked up once, here; the returned function keeps that zone object for its later calls.
  auto zone = engine::TimeZone::System();
  return [zone](int64_t utcSeconds) -> int64_t { return zone->OffsetSecondsAt(utcSeconds * 1000); };
}

void LocalTime::Reset() { engine::DeviceClock::Restore(); }
