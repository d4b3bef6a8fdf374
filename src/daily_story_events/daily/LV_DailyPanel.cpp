/*
 * Runs the daily tab: it measures the layout, builds the calendar and two picture lists, keeps the
 * countdown and plays the reveal of a new picture. Init, BuildLists and BuildCalendar prepare the
 * parts, then ForceRefreshData fills them for a day. OnBeforeShow starts the countdown when the
 * reward has been taken, or else opens the reward box and leaves the countdown to
 * OnRewardAnimationEnd. The reveal travels through the tab's own events, which reach both the
 * handlers here and the row views, so SubscribeRevealHandlers has to run before the tab is shown
 * for the lists to change places.
 */
#include "daily_story_events/daily/LV_DailyPanel.h"

#include <cstdio>
#include <string>

#include "daily_story_events/daily/DailyMonthKeys.h"
#include "daily_story_events/daily/LV_DailyItem.h"
#include "daily_story_events/daily/LV_DailySImgs.h"
#include "daily_story_events/daily/Panel_dailyReward.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/tween/tween_shortcuts.h"
#include "framework/GameSystem.h"
#include "framework/GameUtil.h"
#include "framework/hubs/HubEvent.h"
#include "framework/hubs/UIAction.h"
#include "ui/Panel_TopMaskWindow.h"
#include "ui/UIManager.h"

namespace {

// The tab that instance() hands out. The first tab to register keeps the place until it is
// destroyed; a second one does not replace it.
engine::Handle<LV_DailyPanel> g_instance;

}  // namespace

LV_DailyPanel* LV_DailyPanel::instance() { return g_instance.Get(); }

void LV_DailyPanel::Awake() {
  if (!g_instance.Get()) g_instance = engine::Handle<LV_DailyPanel>(this);
}

void LV_DailyPanel::OnDestroy() {
  // Slides still running move the picture slots of yesterday's list, so they are stopped before
  // the lists are dropped. Finished slides may still be in the vector, hence the check.
  for (engine::Tween& t : m_slides)
    if (t.is_active()) t.kill();
  m_slides.clear();
  m_dailyPictureList.reset();
  m_preDailyPictureList.reset();
  m_calendar.reset();
  // Only the registered tab empties the place, so destroying a second tab leaves the first one
  // reachable.
  if (g_instance.Get() == this) g_instance = {};
}

void LV_DailyPanel::Init() {
  // A tab built while still switched off has had no Awake yet.
  if (!g_instance.Get()) g_instance = engine::Handle<LV_DailyPanel>(this);
  // Rows already set on the template are kept, and a repeated Init does not add the same rows
  // twice.
  if (m_horizontalLayoutGroups.empty()) FindWeekRows();
  if (engine::RectTransform* rt = m_topBg.Get()) m_originalTopHeight = rt->size_delta().y;
  if (engine::RectTransform* rt = m_calendarRect.Get()) m_originalCalendarY = rt->anchored_position().y;
  if (engine::RectTransform* rt = m_pictureRect.Get()) m_originalPictureListY = rt->anchored_position().y;
  if (engine::Button* b = m_settingButton.Get()) {
    if (auto* rt = b->sceneObject()->GetComponent<engine::RectTransform>()) m_settingY = rt->anchored_position().y;
    // Clearing first leaves exactly one handler after a repeated Init, but it also drops any click
    // handler added elsewhere before this call.
    b->on_click.Clear();
    // The handler holds a handle instead of this, so a click that arrives after the tab is gone
    // does nothing.
    engine::Handle<LV_DailyPanel> self(this);
    b->on_click.Add([self] {
      if (LV_DailyPanel* p = self.Get()) p->OnSettingButtonClicked();
    });
  }
}

void LV_DailyPanel::FindWeekRows() {
  engine::RectTransform* calendar = m_calendarRect.Get();
  if (!calendar) return;
  // The weekday names share the week rows' spacing, so their columns stay over the days.
  for (const char* row : {"WeekDays", "Week0", "Week1", "Week2", "Week3", "Week4", "Week5"})
    if (engine::Transform* t = calendar->transform()->Find(row))
      if (auto* group = t->sceneObject()->GetComponent<engine::HorizontalLayoutGroup>())
        m_horizontalLayoutGroups.emplace_back(group);
}

void LV_DailyPanel::FitCalendarInterval() {
  const float w = GameUtil::GetUICanvasSize().first;
  // Up to 490 wide the groups keep the spacing they have. Above that a tenth of the extra width
  // goes into each gap: a canvas 590 wide gives (590 - 490) / 10 = 10.
  if (w <= 490) return;
  for (const auto& g : m_horizontalLayoutGroups)
    if (engine::HorizontalLayoutGroup* group = g.Get()) group->spacing = (w - 490) / 10;
}

// The two lists share templates and scroll view and differ only in the rectangle that holds their
// rows. Calling this again replaces both lists, so ForceRefreshData must follow to fill them.
void LV_DailyPanel::BuildLists(float topHeight) {
  DailyPictureList::Templates templates{m_monthTemplate, m_countdownTemplate, m_bigPicTemplate, m_smallPicsTemplate};
  m_dailyPictureList = std::make_unique<DailyPictureList>(this, topHeight, m_pictureListTrans.Get(), templates,
                                                          m_scrollRect.Get(), true);
  m_preDailyPictureList =
      std::make_unique<DailyPictureList>(this, topHeight, m_preListTrans.Get(), templates, m_scrollRect.Get(), true);
}

// With a full template, Week1/Day2 becomes item 1 * 7 + 2 = 9. A missing cell is skipped without a
// placeholder, so the items after it move down by one. A cell that lacks a part is still added,
// with that handle empty.
std::vector<CalendarItem> LV_DailyPanel::FindCalendarItems() const {
  std::vector<CalendarItem> items;
  engine::RectTransform* calendar = m_calendarRect.Get();
  if (!calendar) return items;
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 7; ++c) {
      engine::Transform* cell = calendar->transform()->Find("Week" + std::to_string(r) + "/Day" + std::to_string(c));
      if (!cell) continue;
      CalendarItem item;
      if (engine::Transform* t = cell->Find("Today"))
        item.m_nowObj = engine::Handle<engine::SceneObject>(t->sceneObject());
      if (engine::Transform* t = cell->Find("Number"))
        item.m_dayText = engine::Handle<engine::Text>(t->sceneObject()->GetComponent<engine::Text>());
      if (engine::Transform* t = cell->Find("Reward"))
        item.m_rewardObj = engine::Handle<engine::SceneObject>(t->sceneObject());
      if (engine::Transform* t = cell->Find("Button"))
        item.m_button = engine::Handle<engine::Button>(t->sceneObject()->GetComponent<engine::Button>());
      items.push_back(item);
    }
  return items;
}

void LV_DailyPanel::BuildCalendar(engine::DateTime nowDay, const DailyRangeInfo& range) {
  m_calendar = std::make_unique<Calendar>(this, m_monthText.Get(), FindCalendarItems(), m_left.Get(), m_right.Get(),
                                          nowDay, range);
}

// Refills the calendar and both lists, skipping whichever has not been built. For 10 March with a
// range from 1 March, today's list gets the ten days from the 10th back to the 1st, and
// yesterday's list the nine days from the 9th. On the first day of the range yesterday's list gets
// no pictures, only its spaces and month row.
void LV_DailyPanel::ForceRefreshData(engine::DateTime dt, const DailyRangeInfo& rangeInfo, bool needCountDown) {
  if (m_calendar) {
    m_calendar->SetNowDate(dt);
    m_calendar->Refresh(dt);
  }
  const engine::DateTime yesterday = dt.AddDays(-1);
  const bool countdown = dt <= rangeInfo.endDate && needCountDown;
  const engine::DateTime start = rangeInfo.startDate.Date();
  if (DailyPictureList* pre = m_preDailyPictureList.get()) {
    pre->ClearData();
    pre->AppendSpace(kListTopSpace);
    // Yesterday's list has no countdown row of its own; it leaves a gap of that height so its
    // pictures line up with today's list.
    if (countdown) pre->AppendSpace(DailyPictureList::kCountdownHeight);
    // The month row follows yesterday: on 1 April this list is headed by March while today's is
    // headed by April.
    pre->AppendMonthData(DailyMonthKey(yesterday.Month()));
    // Only the date part of d is compared with the start, so a time of day carried in dt does not
    // change which days are included.
    for (engine::DateTime d = yesterday; d.Date() >= start; d = d.AddDays(-1)) pre->AppendSmallPicsData(d);
  }
  if (DailyPictureList* today = m_dailyPictureList.get()) {
    today->ClearData();
    today->AppendSpace(kListTopSpace);
    if (countdown) today->AppendCountData();
    today->AppendMonthData(DailyMonthKey(dt.Month()));
    for (engine::DateTime d = dt; d.Date() >= start; d = d.AddDays(-1)) today->AppendSmallPicsData(d);
    // The height can be read only after all rows are appended. A list 1000 high gives 673.3 + 1000
    // + 160 = 1833.3. Yesterday's list does not count towards it.
    SetScrollViewHeight(kCalendarHeight + today->GetHeight() + m_bottomHeight);
    today->Reset();
  }
  if (DailyPictureList* pre = m_preDailyPictureList.get()) pre->Reset();
}

// The content is never made shorter than the screen: 1833.3 on a screen 1920 high becomes 1920.
// Without a GameSystem the given height is used as it is. The background takes the same height as
// the content.
void LV_DailyPanel::SetScrollViewHeight(float totalHeight) {
  float h = totalHeight;
  if (const GameSystem* sys = GameSystem::InstanceNotAutoCreate())
    if (static_cast<float>(sys->screenHeight()) > h) h = static_cast<float>(sys->screenHeight());
  for (engine::RectTransform* rt : {m_contentRect.Get(), m_contentBgRect.Get()})
    if (rt) rt->set_size_delta({rt->size_delta().x, h});
}

LV_DailyItem* LV_DailyPanel::DailyObjectInstantiate(LV_DailyItem* tmpl, engine::RectTransform* parent) {
  if (!tmpl) return nullptr;
  return engine::Instantiate(tmpl, parent ? parent->transform() : nullptr, engine::Keep::Local);
}

// A null view and a view of another kind both fail the cast, and a slot outside the row is
// refused, so callers can pass either and get an empty handle.
engine::Handle<engine::RectTransform> LV_DailyPanel::SlotRectOf(LV_DailyItem* view, int slot) const {
  auto* row = dynamic_cast<LV_DailySImgs*>(view);
  if (!row || slot < 0 || slot >= static_cast<int>(row->m_picRects.size())) return {};
  return row->m_picRects[static_cast<size_t>(slot)];
}

void LV_DailyPanel::SetToTop() {
  if (m_dailyPictureList) m_dailyPictureList->Reset();
}

void LV_DailyPanel::StartCountdown() {
  m_calculateTimeSwitch = true;
  // Starting with a full interval makes the next frame's step pass the threshold, so the text
  // appears at once instead of after a tenth of a second.
  m_timer = m_timerInterval;
}

void LV_DailyPanel::OnBeforeShow() {
  // Without a source the reward counts as taken, so no box is opened.
  const bool got = !m_source || m_source->HaveGotReward();
  if (got) {
    StartCountdown();
  } else {
    UIManager* mgr = UIManager::InstanceNotAutoCreate();
    auto* box = mgr ? dynamic_cast<Panel_dailyReward*>(mgr->ShowWindow(kRewardWindow)) : nullptr;
    if (box) {
      box->InitAnimation();
      box->m_clickSwitch = true;
      box->SetRewardObjSwitch(true);
      box->StartLoopAnimation();
    } else {
      LOG_WARNING("LV_DailyPanel: the reward box did not open; the tab shows without it");
    }
  }
  // True while the reward is still to be taken, which brings yesterday's list forward; false shows
  // today's.
  if (ReadyForAnimation.HasHandlers()) ReadyForAnimation.Raise(!got);
  if (m_dailyPictureList) m_dailyPictureList->ReloadPic();
  if (m_calendar) m_calendar->Refresh(m_calendar->ShowDt());
}

void LV_DailyPanel::OnRewardAnimationEnd() {
  // Step 1 reaches the tab, which swaps the lists, and the row views, which play the reveal of a
  // new first picture. The countdown that OnBeforeShow held back starts afterwards.
  if (OnAnimationStep1.HasHandlers()) OnAnimationStep1.Raise();
  StartCountdown();
}

void LV_DailyPanel::OnSettingButtonClicked() {
  if (UIManager* mgr = UIManager::InstanceNotAutoCreate()) mgr->ShowWindow("Panel_GameSetting");
}

std::string LV_DailyPanel::CountdownText(engine::TimeSpan left) {
  char text[16];
  // Each part is padded to two digits: 5 hours, 7 minutes and 9 seconds give 05:07:09. The size
  // passed in keeps the text inside the buffer.
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", left.Hours(), left.Minutes(), left.Seconds());
  return text;
}

void LV_DailyPanel::CountdownStep(float deltaTime) {
  if (!m_calculateTimeSwitch) return;
  m_timer += deltaTime;
  // The timer must go past the interval, not just reach it, and the excess is dropped. With frames
  // of 0.04 seconds it stands at 0.04, 0.08 and 0.12, so every third frame updates the text.
  if (!(m_timer > m_timerInterval)) return;
  m_timer = 0;
  const engine::DateTime now = DailyNow();
  const engine::DateTime tomorrow = m_source ? m_source->TomorrowTime() : engine::DateTime();
  if (now >= tomorrow) {
    RaiseEvent(UIAction::OnDailyTimeUp);
    // With the switch off, later frames return early, so the end is announced once until
    // StartCountdown runs again.
    m_calculateTimeSwitch = false;
    if (TimeUpdate.HasHandlers()) TimeUpdate.Raise("00:00:00");
    return;
  }
  if (TimeUpdate.HasHandlers()) TimeUpdate.Raise(CountdownText(tomorrow - now));
}

void LV_DailyPanel::Update() {
  CountdownStep(static_cast<float>(engine::Time::Delta()));
  const engine::Input& input = engine::Input::instance();
  if (input.key_down(engine::Key::B) && m_preDailyPictureList) m_preDailyPictureList->Show();
  if (input.key_down(engine::Key::C) && m_dailyPictureList) m_dailyPictureList->Hide();
  if (input.key_down(engine::Key::D) && m_dailyPictureList) m_dailyPictureList->Show();
}

// Nothing here looks for or removes an earlier subscription, so call this once per tab.
void LV_DailyPanel::SubscribeRevealHandlers() {
  ReadyForAnimation.Add(this, &LV_DailyPanel::OnReadyForAnimation);
  OnAnimationStep0.Add(this, &LV_DailyPanel::OnAnimationStep0Func);
  OnAnimationStep1.Add(this, &LV_DailyPanel::OnAnimationStep1Func);
  OnAnimationStep2.Add(this, &LV_DailyPanel::OnAnimationStep2Func);
}

void LV_DailyPanel::OnReadyForAnimation(bool hidden) {
  // Movement left over from a drag would keep shifting the content while the lists change places.
  if (engine::ScrollRect* sr = m_scrollRect.Get()) sr->stop_movement();
  DailyPictureList* shown = hidden ? m_preDailyPictureList.get() : m_dailyPictureList.get();
  DailyPictureList* gone = hidden ? m_dailyPictureList.get() : m_preDailyPictureList.get();
  if (shown) shown->Show();
  if (gone) gone->Hide();
}

void LV_DailyPanel::OnAnimationStep0Func() {
  // The mask stays open until step 1 closes it, so each step 0 has to be followed by a step 1,
  // even when the lists are missing and nothing slides.
  Panel_TopMaskWindow::OpenTopMask();
  if (!m_preDailyPictureList || !m_dailyPictureList) return;
  std::vector<engine::DateTime> dates;
  std::vector<engine::Handle<engine::RectTransform>> rects;
  // Dates and rectangles are parallel: entry i of one belongs to entry i of the other.
  m_preDailyPictureList->GetShowPicDatetimes(dates, rects);
  for (size_t i = 0; i < dates.size() && i < rects.size(); ++i) {
    engine::RectTransform* rt = rects[i].Get();
    if (!rt) continue;
    // The target is the place of the same date in today's list. With several pictures to a row,
    // yesterday's picture moves from the first slot to the second, as today's takes the first.
    const engine::Vector3 to = m_dailyPictureList->GetDatetimeWorldV3(dates[i]);
    m_slides.push_back(engine::tweens::move(rt->transform(), to, kSlideSeconds).set_ease(engine::Ease::OutSine));
  }
}

void LV_DailyPanel::OnAnimationStep1Func() {
  Panel_TopMaskWindow::CloseTopMask();
  // This forgets the slides without stopping them; OnDestroy can no longer reach them afterwards.
  m_slides.clear();
  if (m_preDailyPictureList) m_preDailyPictureList->Hide();
  if (m_dailyPictureList) m_dailyPictureList->Show();
}

// Raised by a row view when its reveal has ended. It repeats the swap of step 1, so the tab ends
// on today's list whichever state it was in.
void LV_DailyPanel::OnAnimationStep2Func() {
  if (m_preDailyPictureList) m_preDailyPictureList->Hide();
  if (m_dailyPictureList) m_dailyPictureList->Show();
}
