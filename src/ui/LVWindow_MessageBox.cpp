/*
 * Shows a message with one or two buttons and reports the choice through callbacks. OnBeforeShow
 * copies the show's content into members; a click then records the close type, hides the box if
 * auto-close is on and runs the click callback. OnAfterHide uses the recorded close type to pick
 * the later callback. Both ends call Reset, so callbacks don't carry over from one show to the
 * next.
 */
#include "ui/LVWindow_MessageBox.h"

#include <string>

#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "ui/LV_TweenTool.h"
#include "ui/UIWindowClassRegistry.h"

namespace {

// The click arrives as a scene object, so the button is matched by the object it sits on. A handle
// that resolves to null matches nothing.
bool IsButton(const engine::Handle<engine::Button>& button, const engine::SceneObject* clicked) {
  const engine::Button* b = button.Get();
  return b && b->sceneObject() == clicked;
}

// Callbacks are optional; an unset one is skipped.
void Run(const MessageBoxContent::Callback& callback) {
  if (callback) callback();
}

}  // namespace

void LVWindow_MessageBox::RegisterWindowClass() {
  // The type is registered only if the registry lacks it, so a repeated call does not add its
  // fields twice.
  if (!engine::TypeRegistry::Find("LVWindow_MessageBox")) {
    engine::TypeRegistry::Register<LVWindow_MessageBox>("LVWindow_MessageBox")
        .Field("bg", &LVWindow_MessageBox::bg)
        .Field("lb_content", &LVWindow_MessageBox::lb_content)
        .Field("bgn2_root", &LVWindow_MessageBox::bgn2_root)
        .Field("btn2_ok", &LVWindow_MessageBox::btn2_ok)
        .Field("btn2_no", &LVWindow_MessageBox::btn2_no)
        .Field("bgn1_root", &LVWindow_MessageBox::bgn1_root)
        .Field("btn1_ok", &LVWindow_MessageBox::btn1_ok);
  }
  UIWindowClassRegistry::Register<LVWindow_MessageBox>("LVWindow_MessageBox");
}

void LVWindow_MessageBox::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Popup2;
  property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void LVWindow_MessageBox::Reset() {
  m_OnOkClick = nullptr;
  m_OnNoClick = nullptr;
  m_OnOkClick_later = nullptr;
  m_OnNoClick_later = nullptr;
  m_CloseType = CloseType::None;
  m_AutoClose = true;
}

void LVWindow_MessageBox::OnBeforeShow(const LV_WindowParamPtr& showData) {
  // Comes before the early returns below, so a show without usable content cannot run the
  // callbacks of an earlier one.
  Reset();
  if (!showData || !showData->ContainsKey(LV_WindowParam::KeyContentData)) return;
  const MessageBoxContent* data = showData->Get<MessageBoxContent>(LV_WindowParam::KeyContentData);
  // A plain text (the developer flag's bag) is a two-button box with that message and no callbacks.
  MessageBoxContent fromText;
  if (!data) {
    const std::string* text = showData->Get<std::string>(LV_WindowParam::KeyContentData);
    if (!text) {
      LOG_WARNING(
          "LVWindow_MessageBox: \"contentData\" holds neither a message box content nor a text; the box "
          "shows its previous text");
      return;
    }
    fromText.content = *text;
    // fromText is declared outside this block because data points at it until the end of the
    // method.
    data = &fromText;
  }
  // The two button groups exclude each other: okBtnOnly true shows bgn1_root alone, false shows
  // bgn2_root alone. Each has its own OK button, which is why OnClickButton tests two of them for
  // OK.
  if (engine::SceneObject* two = bgn2_root.Get()) two->SetActive(!data->okBtnOnly);
  if (engine::SceneObject* one = bgn1_root.Get()) one->SetActive(data->okBtnOnly);
  if (engine::Text* label = lb_content.Get()) label->set_text(data->content);
  m_OnOkClick = data->onOkClick;
  m_OnNoClick = data->onNoClick;
  m_OnOkClick_later = data->onOkClick_later;
  m_OnNoClick_later = data->onNoClick_later;
  m_AutoClose = data->autoCloseWhenClickButton;
}

void LVWindow_MessageBox::OnClickButton(engine::SceneObject* button) {
  if (IsButton(btn2_ok, button) || IsButton(btn1_ok, button)) {
    OnOk();
  } else if (IsButton(btn2_no, button)) {
    OnNo();
  }
}

void LVWindow_MessageBox::OnOk() {
  // Must be set before Hide, because OnAfterHide reads it to choose the later callback.
  m_CloseType = CloseType::OK;
  if (m_AutoClose) Hide();
  Run(m_OnOkClick);
}

void LVWindow_MessageBox::OnNo() {
  m_CloseType = CloseType::No;
  if (m_AutoClose) Hide();
  Run(m_OnNoClick);
}

void LVWindow_MessageBox::CloseSelf(CloseType closeType) {
  m_CloseType = closeType;
  if (m_AutoClose) Hide();
}

void LVWindow_MessageBox::OnAndroidBackDown() { Hide(); }

void LVWindow_MessageBox::OnAfterHide(const LV_WindowParamPtr&) {
  // Taken first: a later callback may show the box again, and that show's content must survive the reset.
  const CloseType closedBy = m_CloseType;
  // A close by No picks m_OnNoClick_later; with CloseType::None the callback stays empty and Run
  // does nothing.
  MessageBoxContent::Callback later = closedBy == CloseType::OK   ? m_OnOkClick_later
                                      : closedBy == CloseType::No ? m_OnNoClick_later
                                                                  : nullptr;
  Reset();
  Run(later);
}

void LVWindow_MessageBox::EnterAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) {
  LV_TweenTool::PopupOpen(bg.Get(), BgMaskImage(), WindowProperty().bgMaskAlpha, std::move(onComplete));
}

void LVWindow_MessageBox::ExitAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) {
  LV_TweenTool::PopupClose(bg.Get(), BgMaskImage(), std::move(onComplete));
}
