#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/configuration/ConfigSections.h"
#include "daily_story_events/daily/Calendar.h"
#include "daily_story_events/daily/DailyPictureList.h"
#include "daily_story_events/daily/DailySource.h"
#include "engine/canvas/layout_group.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/behaviour.h"
#include "engine/core/date_time.h"
#include "engine/core/delegate.h"
#include "engine/core/handle.h"
#include "engine/tween/tween.h"
#include "framework/hubs/UIActionArgs.h"
#include "ui/shared/IGameMainPanel.h"

class LV_DailyItem;

// The daily-picture tab: a month calendar at the top of one vertical scroll, today's list of daily pictures under
// it (with the countdown to the next picture), and the list as it stood yesterday, shown while today's picture is
// still hidden under the reward box. Opening the box slides yesterday's pictures one slot on and reveals today's.
class LV_DailyPanel : public engine::Behaviour, public IGameMainPanel {
 public:
  static constexpr float m_bottomHeight = 160;
  static constexpr float m_timerInterval = 0.1f;
  // The calendar block's height above the lists.
  static constexpr float kCalendarHeight = 673.3f;
  static constexpr float kListTopSpace = 34;
  static constexpr float kSlideSeconds = 0.28f;
  static constexpr const char* kRewardWindow = "Panel_dailyReward";

  static LV_DailyPanel* instance();

  // ---- widgets (set on the template)
  engine::Handle<engine::RectTransform> m_topBg;
  engine::Handle<engine::RectTransform> m_calendarRect;
  engine::Handle<engine::RectTransform> m_pictureRect;
  engine::Handle<engine::Button> m_settingButton;
  engine::Handle<engine::Text> m_monthText;
  engine::Handle<engine::SceneObject> m_left;
  engine::Handle<engine::SceneObject> m_right;
  std::vector<engine::Handle<engine::HorizontalLayoutGroup>> m_horizontalLayoutGroups;
  engine::Handle<engine::RectTransform> m_pictureListTrans;
  engine::Handle<engine::RectTransform> m_preListTrans;
  engine::Handle<LV_DailyItem> m_monthTemplate;
  engine::Handle<LV_DailyItem> m_countdownTemplate;
  engine::Handle<LV_DailyItem> m_bigPicTemplate;
  engine::Handle<LV_DailyItem> m_smallPicsTemplate;
  engine::Handle<engine::ScrollRect> m_scrollRect;
  engine::Handle<engine::RectTransform> m_contentRect;
  engine::Handle<engine::RectTransform> m_contentBgRect;
  engine::Handle<engine::RectTransform> m_defaultRect;

  // ---- built parts
  std::unique_ptr<Calendar> m_calendar;
  std::unique_ptr<DailyPictureList> m_dailyPictureList;
  std::unique_ptr<DailyPictureList> m_preDailyPictureList;

  // ---- remembered layout
  float m_originalTopHeight = 0;
  float m_originalCalendarY = 0;
  float m_originalPictureListY = 0;
  float m_settingY = 0;

  // ---- countdown
  bool m_calculateTimeSwitch = false;
  float m_timer = 0;

  // ---- events of the tab (raised only with a subscriber)
  engine::Delegate<std::string> TimeUpdate;
  engine::Delegate<bool> ReadyForAnimation;
  engine::Delegate<> OnAnimationStep0;
  engine::Delegate<> OnAnimationStep1;
  engine::Delegate<> OnAnimationStep2;

  // The source the tab reads its now, next day and reward flag from; none: no daily data.
  void SetSource(IDailySource* source) { m_source = source; }
  IDailySource* Source() const { return m_source; }
  engine::DateTime DailyNow() const { return m_source ? m_source->NowTime() : engine::DateTime(); }

  // ---- tab contract
  void PanelInit() override {}
  void SetToTop() override;
  void OnPanelInitEnd() override {}
  void OnBeforeShow() override;
  void OnAfterShow() override {}
  void OnBeforeHide() override { m_calculateTimeSwitch = false; }
  void OnAfterHide() override {}
  void OnPanelDestory() override {}
  GameMainPanelType GetGameMainPanelType() const override { return GameMainPanelType::Daily; }

  void Init();
  void FitCalendarInterval();
  // Builds both lists for the day `dt`, the countdown row only while dt is inside the range and one is asked for.
  void ForceRefreshData(engine::DateTime dt, const DailyRangeInfo& rangeInfo, bool needCountDown);
  void SetScrollViewHeight(float totalHeight);
  LV_DailyItem* DailyObjectInstantiate(LV_DailyItem* tmpl, engine::RectTransform* parent);
  // Both lists over the tab's widgets, each listening to the scroll view.
  void BuildLists(float topHeight);
  // The calendar over the tab's day cells (the template's week rows), for a day and range.
  void BuildCalendar(engine::DateTime nowDay, const DailyRangeInfo& range);
  // The day cells of the template's week rows in reading order, seven to a row starting on Sunday.
  std::vector<CalendarItem> FindCalendarItems() const;
  // The rectangle of picture slot `slot` of a small-row view (none for another view).
  engine::Handle<engine::RectTransform> SlotRectOf(LV_DailyItem* view, int slot) const;

  void OnRewardAnimationEnd();
  void JudgeRefreshIfNeed() {}
  void OnDailyTimeUp(const DailyTimeUpArgs&) {}
  void OnSettingButtonClicked();
  engine::Vector3 GetRewardTargetWorldPosition() const { return {0, 0, 0}; }
  void StartCountdown();

  // The countdown text of a time left: hours, minutes and seconds of two digits, joined by colons.
  static std::string CountdownText(engine::TimeSpan left);
  // One frame's countdown step on a scaled delta (the tab's Update runs it with the frame's delta).
  void CountdownStep(float deltaTime);

  // Reveal handlers (subscribed to the tab's own events by the daily road).
  void OnReadyForAnimation(bool hidden);
  void OnAnimationStep0Func();
  void OnAnimationStep1Func();
  void OnAnimationStep2Func();
  // Subscribes the four reveal handlers to the tab's events.
  void SubscribeRevealHandlers();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The template's week rows (and the weekday names above them), found under the calendar block.
  void FindWeekRows();

  IDailySource* m_source = nullptr;
  std::vector<engine::Tween> m_slides;
};
