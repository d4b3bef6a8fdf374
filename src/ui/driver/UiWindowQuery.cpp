#include "ui/driver/UiWindowQuery.h"

#include "ui/UIManager.h"

// The window manager's shown registry is the one answer: a window counts as shown from its show request until its
// hide request, as the manager itself sees it. Without a manager nothing is shown (the query never makes one).
bool IsUiWindowShown(std::string_view windowClass) {
  if (windowClass.empty()) return false;
  const UIManager* mgr = UIManager::InstanceNotAutoCreate();
  return mgr && mgr->IsShown(windowClass);
}
