#pragma once

#include "engine/core/date_time.h"

// The answer to one network-clock request.
struct TimeResult {
  explicit TimeResult(engine::DateTime curDateTime) : CurDateTime(curDateTime) {}

  bool IsSuc = false;            // the time came from the network
  engine::DateTime CurDateTime;  // local time
};
