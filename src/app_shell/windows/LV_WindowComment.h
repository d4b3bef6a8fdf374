#pragma once

#include <string>
#include <vector>

#include "app_shell/windows/StarItem.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "ui/LV_AWindow.h"
#include "ui/LV_IWindowAnimate.h"

// The rating popup: the player lights a row of stars, then rates. Every star lit sends them to the store's rating
// page; fewer open the mail offer. The chosen count is stored either way, which ends the rating prompts.
class LV_WindowComment : public LV_AWindow, public LV_IWindowAnimate {
 public:
  // The component type with its template fields, and the window class by name (at start-up).
  static void RegisterWindowClass();

  static constexpr float kRateBtnFadeSeconds = 0.5f;

  engine::Handle<engine::RectTransform> bg;
  engine::Handle<engine::RectTransform> starGroup;
  engine::Handle<engine::Button> rateBtn;  // carries a CanvasGroup for its fade
  engine::Handle<engine::Button> closeBtn;
  std::string sprite_star = "Star";  // sprite names of the atlas ui_main
  std::string sprite_emptyStar = "StarEmpty";

  int starCount() const { return _starCount; }
  int starItemCount() const { return static_cast<int>(_starItems.size()); }

  void EnterAnimation(const LV_WindowParamPtr& showData, std::function<void()> onComplete) override;
  void ExitAnimation(const LV_WindowParamPtr& hideData, std::function<void()> onComplete) override;

 protected:
  void OnInitProperty(UIWindowProperty& property) override;
  void OnInit() override;
  void OnBeforeShow(const LV_WindowParamPtr& showData) override;
  void OnAndroidBackDown() override { Hide(); }
  void OnClickButton(engine::SceneObject* button) override;

 private:
  void __InitStarItem();
  void __SetStarCount(int n);
  void __OnStarItemBtnClick(StarItem* item);
  void __OnRateBtnClick();
  void __OnCloseBtnClick() { Hide(); }
  engine::Routine FadeInRateBtn();

  int _starCount = 0;
  std::vector<engine::Handle<StarItem>> _starItems;
  engine::RoutineHandle m_fade;
};
