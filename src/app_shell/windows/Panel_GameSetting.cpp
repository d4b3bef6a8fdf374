/*
 * Runs a popup of on/off rows over settings stored elsewhere. OnInit binds each row to a handler
 * and measures the body, and each show then fills the rows from the stored values, hides those
 * that do not apply and fits the body to the rest. A row's handler stores the new value and then
 * announces it. The plain buttons arrive through OnClickButton instead, and the enter and exit
 * animations are handed to the shared popup tweens.
 */
#include "app_shell/windows/Panel_GameSetting.h"

#include "engine/core/type_registry.h"
#include "ui/UIWindowClassRegistry.h"
#include <utility>

#include "ads_analytics/LV_SDKMgrr.h"
#include "ads_analytics/StatisticsHelper.h"
#include "app_shell/GameHelper.h"
#include "app_shell/JudgementClass.h"
#include "app_shell/windows/SettingRows.h"
#include "content/catalogue/DataHelper.h"
#include "content/configuration/ServerConfigHelper.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "framework/GameUtil.h"
#include "framework/hubs/UIBridge.h"
#include "ui/LV_TweenTool.h"

namespace {

using Setting = SettingValueChangedArgs::SettingType;
using Statistics = StatisticsHelper::SettingType;

// Lets a click be compared with a button the template lacks, without a null check at each use.
engine::SceneObject* ObjectOf(const engine::Component* c) { return c ? c->sceneObject() : nullptr; }

}  // namespace

void Panel_GameSetting::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Popup;
  property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void Panel_GameSetting::OnInit() {
  if (engine::Text* version = appVersionText.Get()) {
    SDK::LV_SDKMgrr* sdk = SDK::LV_SDKMgrr::Instance();
    // Without an SDK instance the label is emptied, so no placeholder text from the template stays
    // visible.
    version->set_text(sdk ? sdk->GetAppVersion() : std::string());
  }
  // Pairs each row with the member function that takes its new value. A further switch needs an
  // entry here, a SetStatus call in OnBeforeShow and a Field in RegisterWindowClass.
  const std::pair<engine::Handle<PaintSettingItem>*, void (Panel_GameSetting::*)(bool)> rows[] = {
      {&item_AutoSwitch, &Panel_GameSetting::__OnItemAutoSwitchClick},
      {&item_HideColored, &Panel_GameSetting::__OnItemHideColoredClick},
      {&item_HideNumber, &Panel_GameSetting::__OnItemHideNumberClick},
      {&item_Vibrate, &Panel_GameSetting::__OnItemVibrateClick},
      {&item_Sound, &Panel_GameSetting::__OnItemSoundClick},
      {&item_Event, &Panel_GameSetting::__OnItemHideEventMsgClick},
  };
  setting_rows::Bind(this, rows);
  // Measured once, before the first show hides rows or resizes the body. SetBgSize adds this same
  // offset to the column height at every show.
  orgin_bg_offset = setting_rows::PanelOffset(bg.Get(), switchRoot.Get());
  if (SettingTipComp* tip = tipComp.Get()) tip->Init();
}

void Panel_GameSetting::OnBeforeShow(const LV_WindowParamPtr&) {
  setting_rows::SendStatistics(Statistics::menu, true);
  // Rows get their stored value even if UpdataeBtnActive hides them just after, so no row carries
  // a stale state.
  if (PaintSettingItem* i = item_AutoSwitch.Get()) i->SetStatus(JudgementClass::GetAutoSwitchStatus());
  if (PaintSettingItem* i = item_HideColored.Get()) i->SetStatus(JudgementClass::GetHideColoredSwitch());
  if (PaintSettingItem* i = item_HideNumber.Get()) i->SetStatus(JudgementClass::GetIsHideFinishedColorBlockSwitch());
  if (PaintSettingItem* i = item_Vibrate.Get()) i->SetStatus(JudgementClass::GetShakeSwitch());
  if (PaintSettingItem* i = item_Sound.Get()) i->SetStatus(JudgementClass::GetSoundSwitch());
  if (PaintSettingItem* i = item_Event.Get()) i->SetStatus(JudgementClass::GetHideEventMsgSwitch());
  // Must come before SetBgSize, which measures the rows that are shown. In the other order the
  // body would get the height of the previous set of rows.
  UpdataeBtnActive();
  SetBgSize();
  if (SettingTipComp* tip = tipComp.Get()) tip->HideTip();
}

// Decides row by row what is shown. The old paint layout (value 1) removes auto switch, hide
// number and vibrate together, and an iPad loses vibrate in the new layout too. The hide-colored
// and sound rows are not touched here.
void Panel_GameSetting::UpdataeBtnActive() {
  setting_rows::SetRowActive(item_Event.Get(), !DataHelper::IsEventDefaultUseFacebook());
  const bool oldPaintLayout = ServerConfigHelper::UseNewOrOldPaintView() == 1;
  setting_rows::SetRowActive(item_AutoSwitch.Get(), !oldPaintLayout);
  setting_rows::SetRowActive(item_HideNumber.Get(), !oldPaintLayout);
  setting_rows::SetRowActive(item_Vibrate.Get(), !oldPaintLayout && !GameUtil::IsIPad());
}

float Panel_GameSetting::GetSwitchRootHeigth() const { return setting_rows::ColumnHeight(switchRoot.Get()); }

void Panel_GameSetting::SetBgSize() {
  engine::RectTransform* body = bg.Get();
  if (!body) return;
  // Keeps the width and sets the height alone. With an offset of 120 and a column of 480 the body
  // becomes 600 high, and with no row shown it shrinks to the 120 of the offset.
  body->set_size_delta({body->size_delta().x, orgin_bg_offset + GetSwitchRootHeigth()});
}

void Panel_GameSetting::OnBeforeHide(const LV_WindowParamPtr&) {
  // Closes the bubble before the exit animation, so it does not stay open over a body that is
  // leaving.
  if (SettingTipComp* tip = tipComp.Get()) tip->HideTip();
  setting_rows::SendStatistics(Statistics::menu, false);
}

void Panel_GameSetting::OnAndroidBackDown() { Hide(); }

void Panel_GameSetting::OnClickButton(engine::SceneObject* button) {
  // Needed because ObjectOf gives null for a missing component: a null button would otherwise
  // equal a missing closeBtn and hide the window.
  if (!button) return;
  if (button == ObjectOf(closeBtn.Get())) OnClickCloseBtn();
  else if (button == ObjectOf(contactUs.Get())) ClickContactUs();
  else if (button == ObjectOf(tipBtn.Get())) OnTipBtnClick();
}

void Panel_GameSetting::ClickContactUs() {
  GameHelper::GotoEmail_ContactUs();
  // No stored switch lies behind this entry, so both calls pass fixed flags.
  setting_rows::SendChange(Setting::contactUs, false);
  setting_rows::SendStatistics(Statistics::contact, true);
}

void Panel_GameSetting::OnTipBtnClick() {
  engine::Button* button = tipBtn.Get();
  SettingTipComp* tip = tipComp.Get();
  if (!button || !tip) return;
  engine::Transform* t = button->transform();
  engine::Vector3 local = t->localPosition();
  // The shift is made in the parent's space and converted afterwards, so the distance follows the
  // parent's scale. A button at local y 300 puts the bubble at 260. Without a parent the local
  // position already is the world position.
  local.y -= 40.f;
  const engine::Vector3 world = t->parent() ? t->parent()->TransformPoint(local) : local;
  tip->ShowTip(world.x, world.y);
}

// The value is stored before it is announced, so a listener that reads the setting back gets the
// new one. The other row handlers keep the same order.
void Panel_GameSetting::__OnItemAutoSwitchClick(bool on) {
  JudgementClass::SetAutoSwitchStatus(on);
  setting_rows::SendChange(Setting::switchColor, on);
  setting_rows::SendStatistics(Statistics::auto_switch, on);
}

void Panel_GameSetting::__OnItemHideColoredClick(bool on) {
  JudgementClass::SetHideColoredSwitch(on);
  setting_rows::SendChange(Setting::hideColored, on);
  setting_rows::SendStatistics(Statistics::hide_colored, on);
}

void Panel_GameSetting::__OnItemHideNumberClick(bool on) {
  JudgementClass::SetIsHideFinishedColorBlockSwitch(on);
  setting_rows::SendChange(Setting::hideFinishedColorBlock, on);
  setting_rows::SendStatistics(Statistics::hide_number, on);
}

void Panel_GameSetting::__OnItemVibrateClick(bool on) {
  JudgementClass::SetShakeSwitch(on);
  setting_rows::SendChange(Setting::shake, on);
  setting_rows::SendStatistics(Statistics::vibrate, on);
}

void Panel_GameSetting::__OnItemSoundClick(bool on) {
  JudgementClass::SetSoundSwitch(on);
  setting_rows::SendChange(Setting::sound, on);
  setting_rows::SendStatistics(Statistics::sound, on);
}

void Panel_GameSetting::__OnItemHideEventMsgClick(bool on) {
  JudgementClass::SetHideEventMsgSwitch(on);
  setting_rows::SendChange(Setting::activityevent, on);
}

engine::Graphic* Panel_GameSetting::MaskGraphic() const { return BgMaskImage(); }

void Panel_GameSetting::EnterAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) {
  engine::RectTransform* body = bg.Get();
  // A missing body is passed on as a null transform, and onComplete is handed over in either case.
  // This window does not call it itself, so finishing the show rests with the tween.
  LV_TweenTool::PopupOpen2(body ? body->transform() : nullptr, MaskGraphic(), std::move(onComplete));
}

void Panel_GameSetting::ExitAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) {
  engine::RectTransform* body = bg.Get();
  LV_TweenTool::PopupClose2(body ? body->transform() : nullptr, MaskGraphic(), std::move(onComplete));
}

void Panel_GameSetting::RegisterWindowClass() {
  // The strings tie template fields to members. When a member is renamed, its string has to stay
  // as the template spells it, or the handle is no longer filled.
  if (!engine::TypeRegistry::Find("Panel_GameSetting"))
    engine::TypeRegistry::Register<Panel_GameSetting>("Panel_GameSetting")
        .Field("bg", &Panel_GameSetting::bg)
        .Field("closeBtn", &Panel_GameSetting::closeBtn)
        .Field("appVersionText", &Panel_GameSetting::appVersionText)
        .Field("switchRoot", &Panel_GameSetting::switchRoot)
        .Field("item_AutoSwitch", &Panel_GameSetting::item_AutoSwitch)
        .Field("item_HideColored", &Panel_GameSetting::item_HideColored)
        .Field("item_HideNumber", &Panel_GameSetting::item_HideNumber)
        .Field("item_Event", &Panel_GameSetting::item_Event)
        .Field("item_Vibrate", &Panel_GameSetting::item_Vibrate)
        .Field("item_Sound", &Panel_GameSetting::item_Sound)
        .Field("contactUs", &Panel_GameSetting::contactUs)
        .Field("tipBtn", &Panel_GameSetting::tipBtn)
        .Field("tipComp", &Panel_GameSetting::tipComp);
  UIWindowClassRegistry::Register<Panel_GameSetting>("Panel_GameSetting");
}
