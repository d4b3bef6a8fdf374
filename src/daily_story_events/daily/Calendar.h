#pragma once

#include <string>
#include <vector>

#include "content/configuration/ConfigSections.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/date_time.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "ui/shared/IPictureItem.h"

class Calendar;
class LV_DailyPanel;

// One day cell of the calendar: today mark, number, reward mark and tap.
class CalendarItem {
 public:
  engine::Handle<engine::SceneObject> m_nowObj;
  engine::Handle<engine::Text> m_dayText;
  engine::Handle<engine::SceneObject> m_rewardObj;
  engine::Handle<engine::Button> m_button;
  bool m_use = false;
  engine::DateTime m_dateTime = EmptyDate();
  Calendar* m_calendar = nullptr;

  static engine::DateTime EmptyDate() { return engine::DateTime::Of(1900, 1, 1); }

  void Init(Calendar* cal);
  void OnButtonClick();
  void SetEmpty();
  void SetNowDayMode();
  void SetPastDayMode();
  void SetFutureDayMode();
  void SetRewardMode();
  void SetDayText(const std::string& text);
  void SetDayText(int index) { SetDayText(std::to_string(index)); }
  void SetData(bool use, engine::DateTime dt) {
    m_use = use;
    m_dateTime = dt;
  }
  void SetData(bool use) { SetData(use, EmptyDate()); }
};

// The month calendar at the top of the daily tab: the month's name, arrows kept inside the configured months, and
// seven-a-row day cells starting on Sunday, each today, past, future or finished. A tap on a usable day raises the
// picture click with the view type DailyCalendar.
class Calendar : public IPictureItem {
 public:
  static constexpr float kHeight = 673.3f;
  static const char* const monthsKey[12];

  Calendar(LV_DailyPanel* dw, engine::Text* monthTex, std::vector<CalendarItem> items, engine::SceneObject* left,
           engine::SceneObject* right, engine::DateTime nowDay, const DailyRangeInfo& info);
  Calendar(const Calendar&) = delete;
  Calendar& operator=(const Calendar&) = delete;

  static engine::DateTime GetIdentityDT(engine::DateTime dt) { return dt.Date(); }
  void Init(engine::DateTime nowDay, const DailyRangeInfo& rangeInfo);
  void SetNowDate(engine::DateTime nowDay) { m_nowDay = nowDay.Date(); }
  engine::DateTime GetNowData() const { return m_nowDay; }
  void Refresh(engine::DateTime showDt);
  void RefreshData() { Refresh(m_showDt); }
  void OnLeftButtonClicked() { Refresh(m_showDt.AddMonths(-1)); }
  void OnRightButtonClicked() { Refresh(m_showDt.AddMonths(1)); }
  // False when the tap was dropped: no record for the day, a tab slide, or nobody listening.
  bool OnItemClicked(engine::DateTime dt);
  float GetHeight() const { return kHeight; }

  engine::RectTransform* GetPictureRectTransform() override;
  void ShowPicture() override {}
  void HidePicture() override {}

  engine::DateTime ShowDt() const { return m_showDt; }
  const std::vector<CalendarItem>& Items() const { return m_list; }
  std::vector<CalendarItem>& Items() { return m_list; }

 private:
  engine::Handle<engine::Text> m_monthText;
  engine::Handle<engine::SceneObject> m_leftButton;
  engine::Handle<engine::SceneObject> m_rightButton;
  std::vector<CalendarItem> m_list;
  engine::DateTime m_nowDay;
  DailyRangeInfo m_rangeInfo;
  engine::DateTime m_showDt;
  engine::Handle<LV_DailyPanel> m_dw;
};
