#pragma once

#include "app_shell/windows/PaintSettingItem.h"
#include "engine/canvas/layout_group.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/handle.h"
#include "ui/LV_AWindow.h"
#include "ui/LV_IWindowAnimate.h"
#include "ui/widgets/LV_BtnScale.h"

// The paint screen's own settings: the five switches that matter while painting (colour auto switch, hide finished
// numbers, vibration, the thumbnail and sound). Each tap is stored at once, announced and counted; the vibration
// row is left out on a tablet and the body shrinks to the rows shown.
class Panel_PaintSetting : public LV_AWindow, public LV_IWindowAnimate {
 public:
  engine::Handle<engine::RectTransform> panel;
  engine::Handle<LV_BtnScale> btn_close;
  engine::Handle<engine::VerticalLayoutGroup> switchRoot;
  engine::Handle<PaintSettingItem> item_AutoSwitch;
  engine::Handle<PaintSettingItem> item_HideNumber;
  engine::Handle<PaintSettingItem> item_Vibrate;
  engine::Handle<PaintSettingItem> item_Thumbnail;
  engine::Handle<PaintSettingItem> item_Sound;

  float originBgOffset() const { return orgin_bg_offset; }
  // The height of the shown rows with the column's spacing and inner margins (0 with no row shown).
  float SwitchRootHeight() const;

  void EnterAnimation(const LV_WindowParamPtr& showData, std::function<void()> onComplete) override;
  void ExitAnimation(const LV_WindowParamPtr& hideData, std::function<void()> onComplete) override;

 protected:
  void OnInitProperty(UIWindowProperty& property) override;
  void OnInit() override;
  void OnBeforeShow(const LV_WindowParamPtr& showData) override;
  void OnAfterHide(const LV_WindowParamPtr& hideData) override;
  void OnAndroidBackDown() override { Hide(); }
  void OnClickButton(engine::SceneObject* button) override;

 private:
  void __OnClockBtnClick() { Hide(); }
  void __OnItemAutoSwitchClick(bool on);
  void __OnItemHideNumberClick(bool on);
  void __OnItemVibrateClick(bool on);
  void __OnItemThumbnailClick(bool on);
  void __OnItemSoundClick(bool on);

  float orgin_bg_offset = 0.f;
};
