/*
 * Forwards the daily tab's reads and writes to the agent; without one, times are default values,
 * the range is empty and writes are dropped.
 */
#include "daily_story_events/daily/DailySource.h"

#include "content/agents/LV_DailyConfigAgent.h"

engine::DateTime DailyAgentSource::NowTime() const { return m_agent ? m_agent->NowTime() : engine::DateTime(); }
engine::DateTime DailyAgentSource::TomorrowTime() const {
  return m_agent ? m_agent->m_tomorrowTime : engine::DateTime();
}
// A missing agent counts as already collected, so no reward appears to be waiting.
bool DailyAgentSource::HaveGotReward() const { return !m_agent || m_agent->m_haveGotReward; }
void DailyAgentSource::SetHaveGotReward(bool got) {
  if (m_agent) m_agent->m_haveGotReward = got;
}
void DailyAgentSource::SetTomorrowTime(engine::DateTime tomorrow) {
  if (m_agent) m_agent->m_tomorrowTime = tomorrow;
}
std::optional<DailyRangeInfo> DailyAgentSource::Range() const {
  return m_agent ? m_agent->GetDailyRange() : std::nullopt;
}
