/*
 * Puts a request through its time-out checks with no data arriving: a progress of 0 never counts
 * as growth in OnTick, so the silence keeps lengthening.
 */
#include "storage/LV_ConnectFakeTraffic.h"

#include "storage/LV_ConnectLoadPull.h"

LV_ConnectFakeTraffic::LV_ConnectFakeTraffic(std::shared_ptr<LV_ConnectLoadPull> loadRequest, float waitSeconds,
                                             LV_ConnectLoadOutOfTime timeoutInfo)
    : m_Request(std::move(loadRequest)),
      m_WaitMs(static_cast<int64_t>(waitSeconds * 1000.f)),
      m_TimeoutInfo(timeoutInfo) {}

bool LV_ConnectFakeTraffic::MoveNext() {
  if (!m_Request || m_Request->isAbort()) return false;
  const int64_t now = NetLoadClocks::Current().game_ms();
  // The wait starts at the first step, not at construction.
  if (m_StartMs < 0) m_StartMs = now;
  if (now - m_StartMs >= m_WaitMs) return false;
  m_Request->OnTick(0.f, m_TimeoutInfo);
  return !m_Request->isAbort();
}
