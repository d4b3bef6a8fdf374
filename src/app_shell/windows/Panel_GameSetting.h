#pragma once

#include "app_shell/windows/PaintSettingItem.h"
#include "app_shell/windows/SettingTipComp.h"
#include "engine/canvas/layout_group.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/core/handle.h"
#include "ui/LV_AWindow.h"
#include "ui/LV_IWindowAnimate.h"
#include "ui/widgets/LV_BtnScale.h"

namespace engine {
class Graphic;
}

// The settings popup: the app version, the player's switches (read again at every show, each tap stored at once,
// announced and counted), the contact mail and a help bubble. Rows that do not apply to this screen or this
// configuration are hidden, and the body shrinks to the rows that remain.
class Panel_GameSetting : public LV_AWindow, public LV_IWindowAnimate {
 public:
  // The component type with its template fields, and the window class by name (at start-up).
  static void RegisterWindowClass();

  engine::Handle<engine::RectTransform> bg;
  engine::Handle<LV_BtnScale> closeBtn;
  engine::Handle<engine::Text> appVersionText;
  engine::Handle<engine::VerticalLayoutGroup> switchRoot;
  engine::Handle<PaintSettingItem> item_AutoSwitch;
  engine::Handle<PaintSettingItem> item_HideColored;
  engine::Handle<PaintSettingItem> item_HideNumber;
  engine::Handle<PaintSettingItem> item_Event;
  engine::Handle<PaintSettingItem> item_Vibrate;
  engine::Handle<PaintSettingItem> item_Sound;
  engine::Handle<engine::Button> contactUs;
  engine::Handle<engine::Button> tipBtn;
  engine::Handle<SettingTipComp> tipComp;

  float originBgOffset() const { return orgin_bg_offset; }
  // The height of the shown rows with the column's spacing and inner margins (0 with no row shown).
  float GetSwitchRootHeigth() const;

  void EnterAnimation(const LV_WindowParamPtr& showData, std::function<void()> onComplete) override;
  void ExitAnimation(const LV_WindowParamPtr& hideData, std::function<void()> onComplete) override;

 protected:
  void OnInitProperty(UIWindowProperty& property) override;
  void OnInit() override;
  void OnBeforeShow(const LV_WindowParamPtr& showData) override;
  void OnBeforeHide(const LV_WindowParamPtr& hideData) override;
  void OnAndroidBackDown() override;
  void OnClickButton(engine::SceneObject* button) override;

 private:
  void OnClickCloseBtn() { Hide(); }
  void ClickContactUs();
  void OnTipBtnClick();
  void UpdataeBtnActive();
  void SetBgSize();

  void __OnItemAutoSwitchClick(bool on);
  void __OnItemHideColoredClick(bool on);
  void __OnItemHideNumberClick(bool on);
  void __OnItemVibrateClick(bool on);
  void __OnItemSoundClick(bool on);
  void __OnItemHideEventMsgClick(bool on);

  engine::Graphic* MaskGraphic() const;

  float orgin_bg_offset = 0.f;
};
