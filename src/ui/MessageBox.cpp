/*
 * Turns message box calls into window manager requests. The two text forms fill a
 * MessageBoxContent and end in the general Show, which wraps it in a bag and asks the manager to
 * show the window.
 */
#include "ui/MessageBox.h"

#include <memory>
#include <utility>

#include "ui/LVWindow_MessageBox.h"
#include "ui/UIManager.h"

void MessageBox::PreLoad() {
  if (UIManager* mgr = UIManager::Instance()) mgr->PreLoadWindow<LVWindow_MessageBox>();
}

void MessageBox::Show(const std::string& content, MessageBoxContent::Callback onOkClick,
                      MessageBoxContent::Callback onNoClick, bool autoCloseWhenClickButton) {
  MessageBoxContent c;
  c.okBtnOnly = false;
  c.content = content;
  c.onOkClick = std::move(onOkClick);
  c.onNoClick = std::move(onNoClick);
  c.autoCloseWhenClickButton = autoCloseWhenClickButton;
  Show(c, true);
}

void MessageBox::ShowWith1Button(const std::string& content, MessageBoxContent::Callback onOkClick,
                                 bool autoCloseWhenClickButton) {
  MessageBoxContent c;
  // onNoClick stays null here, as there is no second button to call it.
  c.okBtnOnly = true;
  c.content = content;
  c.onOkClick = std::move(onOkClick);
  c.autoCloseWhenClickButton = autoCloseWhenClickButton;
  Show(c, true);
}

void MessageBox::Show(const MessageBoxContent& contentData, bool animate) {
  auto bag = std::make_shared<LV_WindowParam>("MessageBoxData");
  // The value is stored as a MessageBoxContent, so a reader must ask for exactly that type; Get
  // with another type returns null.
  bag->Set(LV_WindowParam::KeyContentData, contentData);
  if (UIManager* mgr = UIManager::Instance()) mgr->ShowWindow<LVWindow_MessageBox>(animate, bag);
}

void MessageBox::Hide(bool animate) {
  if (UIManager* mgr = UIManager::InstanceNotAutoCreate()) mgr->HideWindow<LVWindow_MessageBox>(animate, nullptr);
}
