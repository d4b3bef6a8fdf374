#include "paint_ui/windows/Panel_PaintSetting.h"

#include <utility>

#include "ads_analytics/StatisticsHelper.h"
#include "app_shell/JudgementClass.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "framework/GameUtil.h"
#include "framework/hubs/UIBridge.h"
#include "ui/LV_TweenTool.h"

namespace {

using Setting = SettingValueChangedArgs::SettingType;
using Statistics = StatisticsHelper::SettingType;

void __SendSettingMsg(Setting type, bool on) {
  RaiseEvent(UIBridge::onSettingValueChanged, [&](SettingValueChangedArgs& a) {
    a.settingType = type;
    a.switchStatus = on;
  });
}

void __SendStaticsEvent(Statistics type, bool on) {
  StatisticsHelper::Send_Setting(on ? StatisticsHelper::SettingOp::On : StatisticsHelper::SettingOp::Off, type);
}

void SetRowActive(PaintSettingItem* item, bool active) {
  if (!item) return;
  engine::SceneObject* row = item->sceneObject();
  if (row->ActiveSelf() != active) row->SetActive(active);
}

}  // namespace

void Panel_PaintSetting::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Popup;
  property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void Panel_PaintSetting::OnInit() {
  const std::pair<engine::Handle<PaintSettingItem>*, void (Panel_PaintSetting::*)(bool)> rows[] = {
      {&item_AutoSwitch, &Panel_PaintSetting::__OnItemAutoSwitchClick},
      {&item_HideNumber, &Panel_PaintSetting::__OnItemHideNumberClick},
      {&item_Vibrate, &Panel_PaintSetting::__OnItemVibrateClick},
      {&item_Thumbnail, &Panel_PaintSetting::__OnItemThumbnailClick},
      {&item_Sound, &Panel_PaintSetting::__OnItemSoundClick},
  };
  engine::Handle<Panel_PaintSetting> self(this);
  for (const auto& entry : rows) {
    const auto handler = entry.second;
    PaintSettingItem* item = entry.first->Get();
    if (!item) continue;
    engine::Handle<PaintSettingItem> itemHandle(item);
    item->btnHandler = [self, itemHandle, handler](bool on) {
      Panel_PaintSetting* w = self.Get();
      if (!w) return;
      // A tap while the popup animates in or out is dropped, and the row shows its stored state again.
      if (w->IsLock()) {
        if (PaintSettingItem* row = itemHandle.Get()) row->SetStatus(!on);
        return;
      }
      (w->*handler)(on);
    };
  }
  engine::RectTransform* body = panel.Get();
  engine::VerticalLayoutGroup* column = switchRoot.Get();
  engine::RectTransform* columnRect = column ? column->sceneObject()->GetComponent<engine::RectTransform>() : nullptr;
  if (body && columnRect) orgin_bg_offset = body->size_delta().y - columnRect->size_delta().y;
}

void Panel_PaintSetting::OnBeforeShow(const LV_WindowParamPtr&) {
  if (PaintSettingItem* i = item_AutoSwitch.Get()) i->SetStatus(JudgementClass::GetAutoSwitchStatus());
  if (PaintSettingItem* i = item_HideNumber.Get()) i->SetStatus(JudgementClass::GetIsHideFinishedColorBlockSwitch());
  if (PaintSettingItem* i = item_Vibrate.Get()) i->SetStatus(JudgementClass::GetShakeSwitch());
  if (PaintSettingItem* i = item_Thumbnail.Get()) i->SetStatus(JudgementClass::GetMiniMapSwitch());
  if (PaintSettingItem* i = item_Sound.Get()) i->SetStatus(JudgementClass::GetSoundSwitch());
  SetRowActive(item_Vibrate.Get(), !GameUtil::IsIPad());
  if (engine::RectTransform* body = panel.Get())
    body->set_size_delta({body->size_delta().x, orgin_bg_offset + SwitchRootHeight()});
  StatisticsHelper::SendPaintSetting(StatisticsHelper::SettingOp::On, StatisticsHelper::PaintSettingViewType::menu);
}

float Panel_PaintSetting::SwitchRootHeight() const {
  const engine::VerticalLayoutGroup* column = switchRoot.Get();
  if (!column) return 0.f;
  float sum = 0.f;
  for (engine::Transform* child : column->transform()->children()) {
    if (!child->sceneObject()->ActiveSelf()) continue;
    const engine::RectTransform* rect = child->sceneObject()->GetComponent<engine::RectTransform>();
    sum += column->spacing + (rect ? rect->size().y : 0.f);
  }
  if (sum <= 0.f) return 0.f;
  return sum - column->spacing + column->padding.top + column->padding.bottom;
}

void Panel_PaintSetting::OnAfterHide(const LV_WindowParamPtr&) {
  StatisticsHelper::SendPaintSetting(StatisticsHelper::SettingOp::Off, StatisticsHelper::PaintSettingViewType::menu);
}

void Panel_PaintSetting::OnClickButton(engine::SceneObject* button) {
  const LV_BtnScale* close = btn_close.Get();
  if (button && close && button == close->sceneObject()) __OnClockBtnClick();
}

void Panel_PaintSetting::__OnItemAutoSwitchClick(bool on) {
  JudgementClass::SetAutoSwitchStatus(on);
  __SendSettingMsg(Setting::switchColor, on);
  __SendStaticsEvent(Statistics::auto_switch, on);
}

void Panel_PaintSetting::__OnItemHideNumberClick(bool on) {
  JudgementClass::SetIsHideFinishedColorBlockSwitch(on);
  __SendSettingMsg(Setting::hideFinishedColorBlock, on);
  __SendStaticsEvent(Statistics::hide_number, on);
}

void Panel_PaintSetting::__OnItemVibrateClick(bool on) {
  JudgementClass::SetShakeSwitch(on);
  __SendSettingMsg(Setting::shake, on);
  __SendStaticsEvent(Statistics::vibrate, on);
}

void Panel_PaintSetting::__OnItemThumbnailClick(bool on) {
  JudgementClass::SetMiniMapSwitch(on);
  __SendSettingMsg(Setting::thumbnail, on);
  __SendStaticsEvent(Statistics::thumbnail, on);
}

void Panel_PaintSetting::__OnItemSoundClick(bool on) {
  JudgementClass::SetSoundSwitch(on);
  __SendSettingMsg(Setting::sound, on);
  __SendStaticsEvent(Statistics::sound, on);
}

void Panel_PaintSetting::EnterAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) {
  engine::RectTransform* body = panel.Get();
  LV_TweenTool::PopupOpen2(body ? body->transform() : nullptr, BgMaskImage(), std::move(onComplete));
}

void Panel_PaintSetting::ExitAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) {
  engine::RectTransform* body = panel.Get();
  LV_TweenTool::PopupClose2(body ? body->transform() : nullptr, BgMaskImage(), std::move(onComplete));
}
