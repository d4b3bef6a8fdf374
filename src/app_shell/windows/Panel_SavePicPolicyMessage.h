#pragma once

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/handle.h"
#include "ui/LV_AWindow.h"
#include "ui/LV_IWindowAnimate.h"
#include "ui/widgets/LV_BtnScale.h"

// The popup that explains the picture-saving rules, opened from the finish and detail panels' policy button.
class Panel_SavePicPolicyMessage : public LV_AWindow, public LV_IWindowAnimate {
 public:
  // Its component type (the template's fields) and its window class.
  static void Register();

  engine::Handle<LV_BtnScale> closeBtn;
  engine::Handle<LV_BtnScale> okBtn;
  engine::Handle<engine::CanvasGroup> closeBtnAlpha;
  engine::Handle<engine::CanvasGroup> okBtnAlhpa;
  engine::Handle<engine::RectTransform> windowRect;
  float originalBGHeight = 0.f;

  void EnterAnimation(const LV_WindowParamPtr& showData, std::function<void()> onComplete) override;
  void ExitAnimation(const LV_WindowParamPtr& hideData, std::function<void()> onComplete) override;

 protected:
  void OnInitProperty(UIWindowProperty& property) override;
  void OnInit() override;
  void OnInitEnd() override;
  void OnAddBgMask(engine::SceneObject* mask) override;
  void OnBeforeShow(const LV_WindowParamPtr& showData) override;
  void OnAfterShow(const LV_WindowParamPtr& showData) override;
  void OnClickButton(engine::SceneObject* button) override;

 private:
  engine::Graphic* MaskGraphic() const;
  engine::Handle<engine::SceneObject> m_bgMask;
};
