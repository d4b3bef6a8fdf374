/*
 * Makes the daily tab's component classes known to the engine by name, together with the fields
 * that can be reached by name. Nothing here registers itself at load: RegisterDailyTabTypes has to
 * be called before templates that use these classes are instantiated. The components are
 * registered once as a group, and the reward window is also entered in the window registry.
 */
#include "daily_story_events/daily/DailyTabTypes.h"

#include "daily_story_events/daily/DailyCalendarCells.h"
#include "daily_story_events/daily/DailyRowViews.h"
#include "daily_story_events/daily/DailyScrollView.h"
#include "daily_story_events/daily/LV_DailyPanel.h"
#include "daily_story_events/daily/LV_DailySImgs.h"
#include "daily_story_events/daily/Panel_dailyReward.h"
#include "engine/core/type_registry.h"
#include "ui/UIWindowClassRegistry.h"

namespace {

// Each string is a name for lookup and the member pointer beside it says where the value lives.
// Renaming a C++ member does not change its registered name, so the two have to be kept in step on
// purpose.
void RegisterComponents() {
  using engine::TypeRegistry;
  // The four row types below name this class as their base and do not repeat its two fields.
  TypeRegistry::Register<LV_DailyItem>("LV_DailyItem")
      .Field("m_currentType", &LV_DailyItem::m_currentType)
      .Field("m_bgRect", &LV_DailyItem::m_bgRect);
  TypeRegistry::Register<DailyMonthHeader, LV_DailyItem>("DailyMonthHeader").Field("m_text", &DailyMonthHeader::m_text);
  TypeRegistry::Register<LV_DailyEnd, LV_DailyItem>("LV_DailyEnd")
      .Field("m_leftText", &LV_DailyEnd::m_leftText)
      .Field("m_timeText", &LV_DailyEnd::m_timeText);
  TypeRegistry::Register<LV_DailyBigImg, LV_DailyItem>("LV_DailyBigImg")
      .Field("m_describeText", &LV_DailyBigImg::m_describeText)
      .Field("m_flagText", &LV_DailyBigImg::m_flagText)
      .Field("m_loadingObj", &LV_DailyBigImg::m_loadingObj)
      .Field("m_mainImage", &LV_DailyBigImg::m_mainImage)
      .Field("m_uiCornerRadius", &LV_DailyBigImg::m_uiCornerRadius)
      .Field("m_effect", &LV_DailyBigImg::m_effect)
      .Field("m_likeTex", &LV_DailyBigImg::m_likeTex)
      .Field("m_mainButton", &LV_DailyBigImg::m_mainButton)
      .Field("m_likeImage", &LV_DailyBigImg::m_likeImage);
  TypeRegistry::Register<LV_DailySImgs, LV_DailyItem>("LV_DailySImgs")
      .Field("m_describeText", &LV_DailySImgs::m_describeText)
      .Field("m_newFlag", &LV_DailySImgs::m_newFlag)
      .Field("m_effect", &LV_DailySImgs::m_effect);
  // Registered by name alone, with no fields to fill.
  TypeRegistry::Register<LV_DailyEventObj>("LV_DailyEventObj");
  // The panel's entry also covers its four row templates, for the month, the countdown, the big
  // picture and the small pictures.
  TypeRegistry::Register<LV_DailyPanel>("LV_DailyPanel")
      .Field("m_topBg", &LV_DailyPanel::m_topBg)
      .Field("m_calendarRect", &LV_DailyPanel::m_calendarRect)
      .Field("m_pictureRect", &LV_DailyPanel::m_pictureRect)
      .Field("m_settingButton", &LV_DailyPanel::m_settingButton)
      .Field("m_monthText", &LV_DailyPanel::m_monthText)
      .Field("m_left", &LV_DailyPanel::m_left)
      .Field("m_right", &LV_DailyPanel::m_right)
      .Field("m_pictureListTrans", &LV_DailyPanel::m_pictureListTrans)
      .Field("m_preListTrans", &LV_DailyPanel::m_preListTrans)
      .Field("m_monthTemplate", &LV_DailyPanel::m_monthTemplate)
      .Field("m_countdownTemplate", &LV_DailyPanel::m_countdownTemplate)
      .Field("m_bigPicTemplate", &LV_DailyPanel::m_bigPicTemplate)
      .Field("m_smallPicsTemplate", &LV_DailyPanel::m_smallPicsTemplate)
      .Field("m_scrollRect", &LV_DailyPanel::m_scrollRect)
      .Field("m_contentRect", &LV_DailyPanel::m_contentRect)
      .Field("m_contentBgRect", &LV_DailyPanel::m_contentBgRect)
      .Field("m_defaultRect", &LV_DailyPanel::m_defaultRect);
  // Only references to other objects are listed. What BindCell sets at run time, such as itemIndex
  // and _picName, is left out.
  TypeRegistry::Register<DayItem>("DayItem")
      .Field("timeText", &DayItem::timeText)
      .Field("_rawImage", &DayItem::_rawImage)
      .Field("_loadingImg", &DayItem::_loadingImg)
      .Field("_pic", &DayItem::_pic)
      .Field("_newImg", &DayItem::_newImg)
      .Field("picBtn", &DayItem::picBtn)
      .Field("likeBtn", &DayItem::likeBtn)
      .Field("likeImg", &DayItem::likeImg)
      .Field("likeCount", &DayItem::likeCount)
      .Field("m_cornerRadius", &DayItem::m_cornerRadius)
      .Field("imgRoot", &DayItem::imgRoot);
  TypeRegistry::Register<DaysPrafabs>("DaysPrafabs")
      .Field("awardsImgObj", &DaysPrafabs::awardsImgObj)
      .Field("nowImg", &DaysPrafabs::nowImg)
      .Field("_dayText", &DaysPrafabs::_dayText)
      .Field("dayBtn", &DaysPrafabs::dayBtn);
  // DailyScrollView clones this label for each earlier month and takes the label height from its
  // rect.
  TypeRegistry::Register<Month>("Month").Field("month", &Month::month);
  // _item and _month are the templates that the view clones, and _smallContent is the parent of
  // the clones. Without _item or _smallContent no cell can be made. Sizes and the column count are
  // not listed, because Start and Build work them out from the screen.
  TypeRegistry::Register<DailyScrollView>("DailyScrollView")
      .Field("_scrollRect", &DailyScrollView::_scrollRect)
      .Field("_viewRect", &DailyScrollView::_viewRect)
      .Field("_content", &DailyScrollView::_content)
      .Field("_smallContent", &DailyScrollView::_smallContent)
      .Field("_item", &DailyScrollView::_item)
      .Field("_month", &DailyScrollView::_month)
      .Field("calendar", &DailyScrollView::calendar);
  // This class needs two registrations: the component entry here and the window entry in
  // RegisterDailyTabTypes.
  TypeRegistry::Register<Panel_dailyReward>("Panel_dailyReward")
      .Field("m_backGroundImage", &Panel_dailyReward::m_backGroundImage)
      .Field("m_boxBackGroundImage", &Panel_dailyReward::m_boxBackGroundImage)
      .Field("m_boxWordText", &Panel_dailyReward::m_boxWordText)
      .Field("m_rewardObj", &Panel_dailyReward::m_rewardObj)
      .Field("m_boxLoopTrans", &Panel_dailyReward::m_boxLoopTrans)
      .Field("m_boxMoveTrans", &Panel_dailyReward::m_boxMoveTrans);
}

}  // namespace

void RegisterDailyTabTypes() {
  // One name stands for the whole group, since RegisterComponents adds them all together. A new
  // type belongs in that function; if LV_DailyPanel were registered elsewhere first, the whole
  // group would be skipped.
  if (!engine::TypeRegistry::Find("LV_DailyPanel")) RegisterComponents();
  // Outside the check, so it runs on every call, even when the component types are already known.
  UIWindowClassRegistry::Register<Panel_dailyReward>("Panel_dailyReward");
}
