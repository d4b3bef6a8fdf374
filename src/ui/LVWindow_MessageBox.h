#pragma once

#include "engine/core/handle.h"
#include "ui/LV_AWindow.h"
#include "ui/LV_IWindowAnimate.h"
#include "ui/MessageBoxContent.h"

namespace engine {
class Button;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

// The modal message box: a text with OK, or OK and No. A show's bag ("contentData": a MessageBoxContent) replaces
// everything of the previous show; a show without one keeps the old text and has no callbacks. A button click
// records how the box was closed, hides it when auto-close is on, then runs its click callback; the later callback
// of that close runs from OnAfterHide. The back key hides the box without a close type, so no later callback runs.
// Layer Popup2 on a black mask; pops in and out with the popup presets.
class LVWindow_MessageBox : public LV_AWindow, public LV_IWindowAnimate {
 public:
  enum class CloseType : int { None = 0, OK = 1, No = 2 };

  // Sets how the box closes and hides it when auto-close is on.
  void CloseSelf(CloseType closeType);
  CloseType closeType() const { return m_CloseType; }

  void EnterAnimation(const LV_WindowParamPtr& showData, std::function<void()> onComplete) override;
  void ExitAnimation(const LV_WindowParamPtr& hideData, std::function<void()> onComplete) override;

  // The component type with its template fields and the window class (the window layer's registration).
  static void RegisterWindowClass();

 protected:
  void OnInitProperty(UIWindowProperty& property) override;
  void OnBeforeShow(const LV_WindowParamPtr& showData) override;
  void OnAfterHide(const LV_WindowParamPtr& hideData) override;
  void OnClickButton(engine::SceneObject* button) override;
  void OnAndroidBackDown() override;

 private:
  void Reset();
  void OnOk();
  void OnNo();

  // Template parts.
  engine::Handle<engine::Transform> bg;
  engine::Handle<engine::Text> lb_content;
  engine::Handle<engine::SceneObject> bgn2_root;
  engine::Handle<engine::Button> btn2_ok;
  engine::Handle<engine::Button> btn2_no;
  engine::Handle<engine::SceneObject> bgn1_root;
  engine::Handle<engine::Button> btn1_ok;

  MessageBoxContent::Callback m_OnOkClick;
  MessageBoxContent::Callback m_OnNoClick;
  MessageBoxContent::Callback m_OnOkClick_later;
  MessageBoxContent::Callback m_OnNoClick_later;
  bool m_AutoClose = true;
  CloseType m_CloseType = CloseType::None;
};
