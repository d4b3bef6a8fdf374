/*
 * Passes toast requests to the tips window obtained from the window manager. A tip is dropped when
 * there is no manager or no window, and hiding uses the lookup that does not create a manager.
 */
#include "ui/MessageTips.h"

#include "ui/LVWindow_Tips.h"
#include "ui/UIManager.h"

void MessageTips::PreLoad() {
  if (UIManager* mgr = UIManager::Instance()) mgr->PreLoadWindow<LVWindow_Tips>();
}

void MessageTips::Show(const std::string& tips, float duration, float fadeInTime, float fadeOutTime) {
  UIManager* mgr = UIManager::Instance();
  if (!mgr) return;
  if (LVWindow_Tips* window = mgr->GetWindow<LVWindow_Tips>(true, true))
    window->ShowTips(tips, duration, fadeInTime, fadeOutTime);
}

void MessageTips::Hide() {
  if (UIManager* mgr = UIManager::InstanceNotAutoCreate()) mgr->HideWindow<LVWindow_Tips>(true, nullptr);
}
