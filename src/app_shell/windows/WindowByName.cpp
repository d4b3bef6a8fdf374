/*
 * Looks a window class up by its registered name and has the UI manager preload or show it; an
 * unknown name or an absent manager ends in a logged warning and null.
 */
#include "app_shell/windows/WindowByName.h"

#include <string>

#include "engine/core/log.h"
#include "ui/UIManager.h"
#include "ui/UIWindowClassRegistry.h"

namespace window_by_name {

LV_AWindow* PreLoad(std::string_view className) {
  const UIWindowClass* cls = UIWindowClassRegistry::Find(className);
  UIManager* mgr = UIManager::InstanceNotAutoCreate();
  if (!cls || !mgr) {
    LOG_WARNING("window_by_name: cannot preload '" + std::string(className) + "' (no such window class or manager)");
    return nullptr;
  }
  return mgr->Base_PreLoadWindow(*cls);
}

LV_AWindow* Show(std::string_view className) {
  UIManager* mgr = UIManager::InstanceNotAutoCreate();
  // The lookup is just a check here: ShowWindow takes the name, while Base_PreLoadWindow takes the
  // class that was found.
  if (!mgr || !UIWindowClassRegistry::Find(className)) {
    LOG_WARNING("window_by_name: cannot show '" + std::string(className) + "' (no such window class or manager)");
    return nullptr;
  }
  return mgr->ShowWindow(className);
}

}  // namespace window_by_name
