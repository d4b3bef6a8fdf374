/*
 * Shows five switches over the stored paint settings and acts on each tap straight away. OnInit
 * ties the rows to their handlers and measures the body; every show reloads the switch states from
 * JudgementClass, so changes made elsewhere appear, and refits the height. A tap runs one handler
 * in a fixed order: store the value, announce it, send the statistics. Showing and hiding are
 * reported as a matching On and Off.
 */
#include "paint_ui/windows/Panel_PaintSetting.h"

#include <utility>

#include "ads_analytics/StatisticsHelper.h"
#include "app_shell/JudgementClass.h"
#include "app_shell/windows/SettingRows.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "framework/GameUtil.h"
#include "framework/hubs/UIBridge.h"
#include "ui/LV_TweenTool.h"

namespace {

using Setting = SettingValueChangedArgs::SettingType;
using Statistics = StatisticsHelper::SettingType;

}  // namespace

void Panel_PaintSetting::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Popup;
  property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void Panel_PaintSetting::OnInit() {
  // Pointers to the handles and to the member handlers let one Bind call serve all rows. A further
  // switch needs an entry here, a status line in OnBeforeShow and a handler of its own.
  const std::pair<engine::Handle<PaintSettingItem>*, void (Panel_PaintSetting::*)(bool)> rows[] = {
      {&item_AutoSwitch, &Panel_PaintSetting::__OnItemAutoSwitchClick},
      {&item_HideNumber, &Panel_PaintSetting::__OnItemHideNumberClick},
      {&item_Vibrate, &Panel_PaintSetting::__OnItemVibrateClick},
      {&item_Thumbnail, &Panel_PaintSetting::__OnItemThumbnailClick},
      {&item_Sound, &Panel_PaintSetting::__OnItemSoundClick},
  };
  setting_rows::Bind(this, rows);
  // Measured before OnBeforeShow first overwrites the body height; there it is the fixed part to
  // which the height of the rows is added.
  orgin_bg_offset = setting_rows::PanelOffset(panel.Get(), switchRoot.Get());
}

void Panel_PaintSetting::OnBeforeShow(const LV_WindowParamPtr&) {
  if (PaintSettingItem* i = item_AutoSwitch.Get()) i->SetStatus(JudgementClass::GetAutoSwitchStatus());
  if (PaintSettingItem* i = item_HideNumber.Get()) i->SetStatus(JudgementClass::GetIsHideFinishedColorBlockSwitch());
  if (PaintSettingItem* i = item_Vibrate.Get()) i->SetStatus(JudgementClass::GetShakeSwitch());
  if (PaintSettingItem* i = item_Thumbnail.Get()) i->SetStatus(JudgementClass::GetMiniMapSwitch());
  if (PaintSettingItem* i = item_Sound.Get()) i->SetStatus(JudgementClass::GetSoundSwitch());
  // The row is switched before the height is computed, because the column height covers the shown
  // rows. With an offset of 120, rows adding up to 400 give a body of 520.
  setting_rows::SetRowActive(item_Vibrate.Get(), !GameUtil::IsIPad());
  if (engine::RectTransform* body = panel.Get())
    body->set_size_delta({body->size_delta().x, orgin_bg_offset + SwitchRootHeight()});
  StatisticsHelper::SendPaintSetting(StatisticsHelper::SettingOp::On, StatisticsHelper::PaintSettingViewType::menu);
}

float Panel_PaintSetting::SwitchRootHeight() const { return setting_rows::ColumnHeight(switchRoot.Get()); }

void Panel_PaintSetting::OnAfterHide(const LV_WindowParamPtr&) {
  StatisticsHelper::SendPaintSetting(StatisticsHelper::SettingOp::Off, StatisticsHelper::PaintSettingViewType::menu);
}

void Panel_PaintSetting::OnClickButton(engine::SceneObject* button) {
  const LV_BtnScale* close = btn_close.Get();
  if (button && close && button == close->sceneObject()) __OnClockBtnClick();
}

void Panel_PaintSetting::__OnItemAutoSwitchClick(bool on) {
  // The paint view does not react to this announcement; it reads the stored value when it moves on
  // from a finished colour group.
  JudgementClass::SetAutoSwitchStatus(on);
  setting_rows::SendChange(Setting::switchColor, on);
  setting_rows::SendStatistics(Statistics::auto_switch, on);
}

void Panel_PaintSetting::__OnItemHideNumberClick(bool on) {
  JudgementClass::SetIsHideFinishedColorBlockSwitch(on);
  setting_rows::SendChange(Setting::hideFinishedColorBlock, on);
  setting_rows::SendStatistics(Statistics::hide_number, on);
}

void Panel_PaintSetting::__OnItemVibrateClick(bool on) {
  JudgementClass::SetShakeSwitch(on);
  setting_rows::SendChange(Setting::shake, on);
  setting_rows::SendStatistics(Statistics::vibrate, on);
}

void Panel_PaintSetting::__OnItemThumbnailClick(bool on) {
  // Stored before it is announced: the paint view answers this change by reading GetMiniMapSwitch
  // again, and would act on the old value if the order were reversed.
  JudgementClass::SetMiniMapSwitch(on);
  setting_rows::SendChange(Setting::thumbnail, on);
  setting_rows::SendStatistics(Statistics::thumbnail, on);
}

void Panel_PaintSetting::__OnItemSoundClick(bool on) {
  JudgementClass::SetSoundSwitch(on);
  setting_rows::SendChange(Setting::sound, on);
  setting_rows::SendStatistics(Statistics::sound, on);
}

void Panel_PaintSetting::EnterAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) {
  engine::RectTransform* body = panel.Get();
  LV_TweenTool::PopupOpen2(body ? body->transform() : nullptr, BgMaskImage(), std::move(onComplete));
}

void Panel_PaintSetting::ExitAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) {
  engine::RectTransform* body = panel.Get();
  LV_TweenTool::PopupClose2(body ? body->transform() : nullptr, BgMaskImage(), std::move(onComplete));
}
