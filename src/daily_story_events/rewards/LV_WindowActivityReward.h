#pragma once

#include <functional>
#include <string>

#include "engine/canvas/raw_image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/handle.h"
#include "framework/hubs/GameResponseArgs.h"
#include "ui/LV_AWindow.h"

namespace engine {
class SceneObject;
}

// The notice that a story collection item was found: the item's picture, name and text, a confirm button that runs
// the opener's callback once, and a close button (and the back key) that close it without the callback. The body
// grows with a longer text and never shrinks.
class LV_WindowActivityReward : public LV_AWindow {
 public:
  static constexpr const char* kClassName = "LV_WindowActivityReward";

  engine::Handle<engine::RawImage> awardImg;
  engine::Handle<engine::Text> contentText;
  engine::Handle<engine::Button> sureBtn;
  std::function<void()> sureBtnCallBack;
  engine::Handle<engine::Button> closeBtn;
  engine::Handle<engine::Text> titleText;
  engine::Handle<engine::RectTransform> bg;
  float oldTextHeight = 0.f;
  float oldBgHeight = 0.f;

  // Shows the notice for `args`; the callback is kept when the window exists.
  static LV_WindowActivityReward* ShowView(const PaintCollectionNewItemArgs& args, std::function<void()> sureHandle);
  // The minimum layout size of obj along the axis when its content-size fitter fits that axis to the minimum,
  // otherwise its preferred size (0 for no object or no rectangle).
  static float HandleSelfFittingAlongAxis(int axis, engine::SceneObject* obj);

  void OnSureBtnClick();
  void OnCloseBtnClick() { Hide(true); }
  void OnRefreshNotice(const PaintCollectionNewItemArgs& args);
  void CalTextHeight();

 protected:
  void OnInitProperty(UIWindowProperty& property) override;
  void OnInit() override;
  void OnBeforeShow(const LV_WindowParamPtr& showData) override;
  void OnAfterHide(const LV_WindowParamPtr&) override { sureBtnCallBack = nullptr; }
  void OnAndroidBackDown() override { Hide(true); }
  void OnUpdate() override;

 private:
  std::string m_loadingIcon;  // the picture the latest show asked for; an older answer is dropped
};
