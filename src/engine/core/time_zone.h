#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A time zone: the offset of local time from UTC at an instant. Immutable; any thread.
class TimeZone {
 public:
  virtual ~TimeZone() = default;
  // Seconds east of UTC in effect at the UTC instant (ms since 1970).
  virtual int32_t OffsetSecondsAt(int64_t utc_ms) const = 0;
  virtual std::string Name() const = 0;

  // A fixed offset ("UTC", "+08:00"...).
  static std::shared_ptr<const TimeZone> Fixed(int32_t offset_seconds, std::string name);
  static std::shared_ptr<const TimeZone> Utc() { return Fixed(0, "UTC"); }
  // A POSIX TZ rule such as "CET-1CEST,M3.5.0,M10.5.0/3" or "EST5EDT,M3.2.0,M11.1.0" or "<+0330>-3:30".
  // None for a rule it cannot read (the caller logs).
  static std::shared_ptr<const TimeZone> FromPosixRule(std::string_view rule);
  // The machine's zone (the TZ variable, else /etc/localtime), through the C library.
  static std::shared_ptr<const TimeZone> System();
};

}  // namespace engine
