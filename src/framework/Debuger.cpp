/*
 * Filters messages by level, puts an optional time stamp in front and passes them to the engine
 * log. The level is tested first, so a silenced message costs no formatting.
 */
#include "framework/Debuger.h"

#include <cstdio>

#include "engine/core/device_clock.h"
#include "engine/core/log.h"

namespace {

// A lower setting lets more through: with debugLevel at WARNING (1), LOG (0) is dropped and ERROR
// (4) passes.
bool Allows(Debuger::DebugLevel at) { return Debuger::debugLevel.load() <= at; }

std::string Line(std::string_view message) {
  std::string line = Debuger::ProcssDataTime();
  line.append(message);
  return line;
}

}  // namespace

std::string Debuger::ProcssDataTime() {
  if (!EnableDebugTime.load()) return {};
  engine::DateTime t = engine::DeviceClock::LocalNow();
  // A four-digit year gives 25 characters with the two trailing spaces, well within the 40 bytes.
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d:%03d  ", t.Year(), t.Month(), t.Day(), t.Hour(),
                t.Minute(), t.Second(), t.Millisecond());
  return buf;
}

void Debuger::Log(std::string_view message) {
  if (Allows(DebugLevel::LOG)) LOG_INFO(Line(message));
}

void Debuger::LogWarning(std::string_view message) {
  if (Allows(DebugLevel::WARNING)) LOG_WARNING(Line(message));
}

void Debuger::LogError(std::string_view message) {
  if (Allows(DebugLevel::ERROR)) LOG_ERROR(Line(message));
}
