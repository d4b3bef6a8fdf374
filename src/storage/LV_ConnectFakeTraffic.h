#pragma once

#include <cstdint>
#include <memory>

#include "storage/LV_ConnectLoadOutOfTime.h"

class LV_ConnectLoadPull;

// Simulates a stalled download: for waitSeconds of game time it ticks the request with progress 0 and the given
// time-outs once per step, and ends early once the request is aborted (a time-out aborts it).
class LV_ConnectFakeTraffic {
 public:
  LV_ConnectFakeTraffic(std::shared_ptr<LV_ConnectLoadPull> loadRequest, float waitSeconds,
                        LV_ConnectLoadOutOfTime timeoutInfo);
  // One step (once per frame); false once it has ended.
  bool MoveNext();

 private:
  std::shared_ptr<LV_ConnectLoadPull> m_Request;
  int64_t m_WaitMs;
  int64_t m_StartMs = -1;
  LV_ConnectLoadOutOfTime m_TimeoutInfo;
};
