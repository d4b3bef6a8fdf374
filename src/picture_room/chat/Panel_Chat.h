#pragma once

#include <string>

#include "engine/canvas/input_field.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "picture_room/chat/ChatContentEditor.h"
#include "ui/LV_AWindow.h"
#include "ui/LV_IWindowAnimate.h"
#include "ui/widgets/LV_BtnScale.h"

// The comment window of one finished picture ("picName" in the bag): the player writes a comment in the bubble over
// the picture and shares it (the first one free, each later one for coins), or deletes the one shared. A shared
// comment is locked; go-to-square then leaves the panel the window was opened from.
class Panel_Chat : public LV_AWindow, public LV_IWindowAnimate {
 public:
  static void Register();
  static constexpr float kShareLabelXWithBadge = 10.f;
  static constexpr float kShareLabelX = 61.f;

  std::string m_picName;
  engine::Handle<ChatContentEditor> m_ChatContentEditor;
  engine::Handle<LV_BtnScale> btn_share, btn_del, btn_close, btn_gotosquare;
  engine::Handle<engine::InputField> m_targetText;
  engine::Handle<engine::Text> m_showTargetText;
  engine::Handle<engine::SceneObject> editCoint;
  engine::Handle<engine::RectTransform> shareInComicSquareText;
  engine::Handle<engine::RectTransform> panel;  // the body the pop-in scales

  void RefreshBtnState(bool isShared);
  void __OnBtnShareClick();
  void __OnBtnDelClick();
  void __OnBtnCloseClick();
  void __OnBtnGoToSquare();

  void EnterAnimation(const LV_WindowParamPtr& showData, std::function<void()> onComplete) override;
  void ExitAnimation(const LV_WindowParamPtr& hideData, std::function<void()> onComplete) override;

 protected:
  void OnInitProperty(UIWindowProperty& property) override;
  void OnInitEnd() override;
  void OnBeforeShow(const LV_WindowParamPtr& showData) override;
  void OnAfterHide(const LV_WindowParamPtr& hideData) override;
  void OnClickBgMask() override { __OnBtnCloseClick(); }
  void OnAndroidBackDown() override { __OnBtnCloseClick(); }
};
