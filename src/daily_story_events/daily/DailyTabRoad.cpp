/*
 * Owns the single road that keeps the daily tab on the right day. Start makes the road and its
 * source and builds the tab. After that, both the frame handler and the time-up event lead to
 * CheckNewDay, which compares the source's date with m_builtDay and calls Refresh when it is
 * later. Stop removes the frame handler before it frees the road.
 */
#include "daily_story_events/daily/DailyTabRoad.h"

#include "content/agents/LV_DailyConfigAgent.h"
#include "content/catalogue/DataHelper.h"
#include "content/catalogue/DataManager.h"
#include "daily_story_events/daily/DailySource.h"
#include "daily_story_events/daily/LV_DailyPanel.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "framework/hubs/UIAction.h"

namespace {

std::unique_ptr<DailyTabRoad>& Road() {
  static std::unique_ptr<DailyTabRoad> road;
  return road;
}

LV_DailyConfigAgent* Agent() {
  DataManager* data = DataManager::InstanceNotAutoCreate();
  return data ? data->dailyDataProxy() : nullptr;
}

}  // namespace

DailyTabRoad* DailyTabRoad::Current() { return Road().get(); }

bool DailyTabRoad::Start(LV_DailyPanel* tab) {
  if (Road()) return true;
  if (!tab) {
    LOG_WARNING("DailyTabRoad: the main window's template has no daily tab");
    return false;
  }
  LV_DailyConfigAgent* agent = Agent();
  if (!agent || !agent->GetDailyRange()) {
    LOG_WARNING("DailyTabRoad: there are no daily records; the Daily tab is not added");
    return false;
  }
  Road() = std::make_unique<DailyTabRoad>();
  DailyTabRoad* road = Road().get();
  road->m_ownSource = std::make_unique<DailyAgentSource>(agent);
  road->m_source = road->m_ownSource.get();
  // The handler looks the road up on each call instead of capturing it, so it does nothing once
  // the road is gone.
  road->m_phaseHandler = engine::Engine::AddPhaseHandler(engine::FramePhase::Publish, [] {
    if (DailyTabRoad* r = Current()) r->Tick();
  });
  road->m_timeUp = UIAction::OnDailyTimeUp.Connect([](const std::shared_ptr<DailyTimeUpArgs>&) {
    if (DailyTabRoad* r = Current()) r->CheckNewDay();
  });
  // A new run (a test's world reset) starts without a road.
  engine::World::AddStaticReset([] { Stop(); });
  return road->Build(tab, road->m_source);
}

void DailyTabRoad::Stop() {
  if (!Road()) return;
  if (Road()->m_phaseHandler >= 0) engine::Engine::RemovePhaseHandler(Road()->m_phaseHandler);
  Road().reset();
}

LV_DailyPanel* DailyTabRoad::Tab() const { return m_tab.Get(); }

bool DailyTabRoad::Build(LV_DailyPanel* tab, IDailySource* source) {
  if (m_built) return true;
  if (!tab) return false;
  m_tab = engine::Handle<LV_DailyPanel>(tab);
  m_source = source;
  // The source is set before Init and the later build steps, which may then read it.
  tab->SetSource(source);
  tab->Init();
  tab->FitCalendarInterval();
  // The tab acts on its events before any row view exists, so it acts before its rows.
  tab->SubscribeRevealHandlers();
  if (const std::optional<DailyRangeInfo> range = source->Range()) tab->BuildCalendar(source->NowTime(), *range);
  // The calendar is built before the lists because its height is passed to them; without one the
  // fixed height is used.
  tab->BuildLists(tab->m_calendar ? tab->m_calendar->GetHeight() : Calendar::kHeight);
  m_built = true;
  Refresh(false);
  return true;
}

void DailyTabRoad::Refresh(bool judgeReward) {
  LV_DailyPanel* tab = Tab();
  if (!tab || !m_source) return;
  // The agent is asked only when the road made its own source; a source handed to Build is left
  // alone.
  if (judgeReward)
    if (LV_DailyConfigAgent* agent = Agent(); agent && m_ownSource) agent->JudgeHaveGotReward();
  const std::optional<DailyRangeInfo> range = m_source->Range();
  // m_builtDay stays unchanged here, so CheckNewDay tries again on its next call.
  if (!range) return;
  const engine::DateTime now = m_source->NowTime();
  const engine::DateTime day = now.Date();
  const bool over = day > range->endDate.Date();
  const engine::DateTime shown = over ? range->endDate.Date() : day;
  // This is the real day, not the shown one. If the range ends on the 10th and today is the 12th,
  // the lists show the 10th but 12 is kept; keeping the 10th would cause a rebuild every frame.
  m_builtDay = day;
  tab->ForceRefreshData(shown, *range, !over);
  LOG_INFO("DailyTabRoad: the daily lists stand for " + shown.ToString() + (over ? " (the last configured day)" : ""));
}

void DailyTabRoad::Tick() {
  // The clock moves first, so a new day is noticed in the same frame.
  if (LV_DailyConfigAgent* agent = Agent(); agent && m_ownSource) agent->Tick();
  CheckNewDay();
}

void DailyTabRoad::CheckNewDay() {
  if (!m_built || !m_source) return;
  // A clock that steps back does not rebuild the lists.
  if (m_source->NowTime().Date() <= m_builtDay) return;
  Refresh(true);
  LV_DailyPanel* tab = Tab();
  if (tab && tab->sceneObject()->ActiveInHierarchy()) tab->OnBeforeShow();
}
