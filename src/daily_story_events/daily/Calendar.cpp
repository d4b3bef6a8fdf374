/*
 * Fills a fixed set of day cells for one month and turns taps on them into picture clicks. The
 * constructor stores today and the configured range, ties the cells to the calendar and draws the
 * first month; the arrows then redraw with the month before or after. Each redraw decides every
 * cell's look and whether it can be tapped, and a tapped cell hands its date back to the calendar,
 * which looks up that day's record and raises the event.
 */
#include "daily_story_events/daily/Calendar.h"

#include "content/catalogue/DataHelper.h"
#include "daily_story_events/daily/DailyMonthKeys.h"
#include "daily_story_events/daily/LV_DailyPanel.h"
#include "engine/render/color.h"
#include "framework/hubs/HubEvent.h"
#include "framework/hubs/UIBridge.h"
#include "ui/LV_LocalizationExtends.h"
#include "ui/shared/IGameMainPanel.h"

namespace {

void Show(const engine::Handle<engine::SceneObject>& o, bool shown) {
  if (engine::SceneObject* go = o.Get(); go && go->ActiveSelf() != shown) go->SetActive(shown);
}

void Colour(const engine::Handle<engine::Text>& label, engine::Color c) {
  if (engine::Text* t = label.Get()) t->set_color(c);
}

engine::DateTime FirstOfMonth(engine::DateTime d) { return engine::DateTime::Of(d.Year(), d.Month(), 1); }

// Counts from the first of this month to the first of the next, so a leap-year February gives 29.
int DaysInMonth(engine::DateTime d) {
  const engine::DateTime first = FirstOfMonth(d);
  return static_cast<int>((first.AddMonths(1) - first).Days());
}

}  // namespace

const char* const Calendar::monthsKey[12] = {kDailyMonthKeys[0], kDailyMonthKeys[1],  kDailyMonthKeys[2],
                                             kDailyMonthKeys[3], kDailyMonthKeys[4],  kDailyMonthKeys[5],
                                             kDailyMonthKeys[6], kDailyMonthKeys[7],  kDailyMonthKeys[8],
                                             kDailyMonthKeys[9], kDailyMonthKeys[10], kDailyMonthKeys[11]};

// ---- cells --------------------------------------------------------------------------------------------------------

void CalendarItem::Init(Calendar* cal) {
  m_calendar = cal;
  if (engine::Button* b = m_button.Get()) {
    // Clearing first keeps a repeated Init from raising one tap twice. The handler holds this
    // cell's address, so the calendar's cell vector must not grow or move its cells afterwards.
    b->on_click.Clear();
    b->on_click.Add([this] { OnButtonClick(); });
  }
}

void CalendarItem::OnButtonClick() {
  if (m_use && m_calendar) (void)m_calendar->OnItemClicked(m_dateTime);
}

void CalendarItem::SetDayText(const std::string& text) {
  if (engine::Text* t = m_dayText.Get()) t->set_text(text);
}

// Each mode sets both marks, because the same cell serves a different day after a month change.
void CalendarItem::SetEmpty() {
  SetDayText("");
  Show(m_nowObj, false);
  Show(m_rewardObj, false);
}

void CalendarItem::SetNowDayMode() {
  Colour(m_dayText, {74.f / 255.f, 58.f / 255.f, 156.f / 255.f, 1});
  Show(m_nowObj, true);
  Show(m_rewardObj, false);
}

void CalendarItem::SetPastDayMode() {
  Colour(m_dayText, {1, 1, 1, 1});
  Show(m_nowObj, false);
  Show(m_rewardObj, false);
}

void CalendarItem::SetFutureDayMode() {
  Colour(m_dayText, {1, 1, 1, 0.5f});
  Show(m_nowObj, false);
  Show(m_rewardObj, false);
}

void CalendarItem::SetRewardMode() {
  SetDayText("");
  Show(m_nowObj, false);
  Show(m_rewardObj, true);
}

// ---- calendar -----------------------------------------------------------------------------------------------------

Calendar::Calendar(LV_DailyPanel* dw, engine::Text* monthTex, std::vector<CalendarItem> items,
                   engine::SceneObject* left, engine::SceneObject* right, engine::DateTime nowDay,
                   const DailyRangeInfo& info)
    : m_monthText(monthTex), m_leftButton(left), m_rightButton(right), m_list(std::move(items)), m_dw(dw) {
  if (left)
    if (auto* b = left->GetComponent<engine::Button>()) b->on_click.Add([this] { OnLeftButtonClicked(); });
  if (right)
    if (auto* b = right->GetComponent<engine::Button>()) b->on_click.Add([this] { OnRightButtonClicked(); });
  // Init has to run before Refresh, which reads the range and today's date from the fields Init
  // sets.
  const engine::DateTime day = GetIdentityDT(nowDay);
  Init(day, info);
  Refresh(day);
}

void Calendar::Init(engine::DateTime nowDay, const DailyRangeInfo& rangeInfo) {
  SetNowDate(nowDay);
  m_rangeInfo = rangeInfo;
  for (CalendarItem& item : m_list) item.Init(this);
}

// Draws the month of showDt. A month outside the range returns before anything changes, so the
// shown month stays as it was.
void Calendar::Refresh(engine::DateTime showDt) {
  const engine::DateTime first = FirstOfMonth(m_rangeInfo.startDate);
  // The range counts in whole months: from 10 March to 5 May, first is 1 March and after is 1
  // June. March then hides the left arrow and May the right one.
  const engine::DateTime after = FirstOfMonth(m_rangeInfo.endDate).AddMonths(1);
  if (showDt < first || showDt >= after) return;
  m_showDt = showDt;
  const engine::DateTime shownFirst = FirstOfMonth(showDt);
  Show(m_leftButton, shownFirst.AddMonths(-1) >= first);
  Show(m_rightButton, shownFirst.AddMonths(1) < after);
  LV_LocalizationExtends::SetLocalizationText(m_monthText.Get(), monthsKey[showDt.Month() - 1]);
  // The weekday of the 1st is the number of blank cells before it: a month starting on Wednesday
  // leaves cells 0 to 2 empty and puts day 1 in cell 3.
  const int offset = shownFirst.DayOfWeek();
  const int days = DaysInMonth(showDt);
  int day = 0;
  for (size_t k = 0; k < m_list.size(); ++k) {
    CalendarItem& item = m_list[k];
    if (static_cast<int>(k) < offset || day >= days) {
      item.SetEmpty();
      item.SetData(false);
      continue;
    }
    ++day;
    const engine::DateTime date = engine::DateTime::Of(showDt.Year(), showDt.Month(), day);
    bool use = false;
    // Finished is tested first, so a finished today shows the reward mark instead of the today
    // mark, and a finished day can be tapped even before the start date.
    if (DataHelper::IsDailyPictureHasFinished(date)) {
      item.SetRewardMode();
      use = true;
    } else if (date == m_nowDay) {
      item.SetNowDayMode();
      use = true;
    } else if (date < m_nowDay) {
      item.SetPastDayMode();
      // Past days before the start date look like other past days but ignore taps.
      use = date >= m_rangeInfo.startDate.Date();
    } else {
      item.SetFutureDayMode();
    }
    item.SetData(use, date);
    // A finished day keeps the empty text set by SetRewardMode.
    if (!DataHelper::IsDailyPictureHasFinished(date)) item.SetDayText(day);
  }
}

bool Calendar::OnItemClicked(engine::DateTime dt) {
  const DailyConfig* daily = DataHelper::GetDailyData(dt);
  if (!daily || GameMainTabSlide::isTweeningPanel || !UIBridge::onPictureItemClick.HasHandlers()) return false;
  RaiseEvent(UIBridge::onPictureItemClick, [&](PictureItemClickArgs& a) {
    a.picName = daily->picNameID;
    a.iPicItem = nullptr;
    a.viewType = PicViewType::DailyCalendar;
    a.isNeedWatchVideoToUnlockPic = false;
  });
  return true;
}

engine::RectTransform* Calendar::GetPictureRectTransform() {
  LV_DailyPanel* tab = m_dw.Get();
  return tab ? tab->m_defaultRect.Get() : nullptr;
}
