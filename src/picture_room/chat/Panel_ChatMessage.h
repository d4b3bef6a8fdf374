#pragma once

#include "engine/core/handle.h"
#include "ui/LV_AWindow.h"
#include "ui/LV_IWindowAnimate.h"
#include "ui/LV_LocalizationImp.h"
#include "ui/widgets/LV_BtnScale.h"

// Tells how many likes the player's comments received since the last reading, and marks them read. Nothing opens
// it yet (--open-window does).
class Panel_ChatMessage : public LV_AWindow, public LV_IWindowAnimate {
 public:
  static void Register();
  static constexpr const char* kTextKey = "new like";

  engine::Handle<LV_LocalizationImp> m_text2;
  engine::Handle<LV_BtnScale> m_closeBtn;
  engine::Handle<engine::RectTransform> panel;

  void EnterAnimation(const LV_WindowParamPtr& showData, std::function<void()> onComplete) override;
  void ExitAnimation(const LV_WindowParamPtr& hideData, std::function<void()> onComplete) override;

 protected:
  void OnInitProperty(UIWindowProperty& property) override;
  void OnInitEnd() override;
  void OnBeforeShow(const LV_WindowParamPtr& showData) override;
  void OnAndroidBackDown() override { Hide(true); }
};
