/*
 * Shows a registered window by class name, with parameters parsed from texts, and can later lift
 * it over the main window. Open checks the class first, then the parameters, then asks the window
 * manager, and the first step that fails writes its reason into error. KeepInFront works apart
 * from that, through a frame handler that waits for the main window and acts once.
 */
#include "app/OpenWindowOption.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

#include "app/OpenStoryOption.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "ui/UIManager.h"
#include "ui/UIWindowClassRegistry.h"

LV_WindowParamPtr OpenWindowOption::ParseWindowParams(const std::vector<std::string>& params, std::string& error) {
  auto bag = std::make_shared<LV_WindowParam>();
  for (const std::string& p : params) {
    // Only the first '=' splits: "a=b=c" gives key "a" and value "b=c". A text without '=' leaves
    // the key empty and is refused below.
    const size_t eq = p.find('=');
    std::string key = eq == std::string::npos ? std::string() : p.substr(0, eq);
    const std::string value = eq == std::string::npos ? std::string() : p.substr(eq + 1);
    constexpr std::string_view kInt = ":int";
    // The key must be longer than the suffix, so ":int=5" is stored as text under the key ":int".
    const bool isInt = key.size() > kInt.size() && key.compare(key.size() - kInt.size(), kInt.size(), kInt) == 0;
    if (isInt) key.resize(key.size() - kInt.size());
    if (key.empty()) {
      error = "--window-param needs KEY=TEXT or KEY:int=N, not '" + p + "'";
      return nullptr;
    }
    if (!isInt) {
      bag->Set(key, value);
      continue;
    }
    // strtol reports overflow through errno and does not clear it on success, so an old value
    // would reject a good number.
    errno = 0;
    char* end = nullptr;
    const long n = std::strtol(value.c_str(), &end, 10);
    // "12x" fails because parsing stops at the x; "3000000000" can fit a long but fails the
    // INT_MAX test, which keeps the cast below from changing the value.
    if (value.empty() || errno != 0 || *end != '\0' || n < INT_MIN || n > INT_MAX) {
      error = "--window-param " + key + ":int needs a whole number, not '" + value + "'";
      return nullptr;
    }
    bag->Set(key, static_cast<int>(n));
  }
  return bag;
}

bool OpenWindowOption::Open(std::string& error) const {
  // No class asked for counts as success, and error stays untouched.
  if (className.empty()) return true;
  if (!UIWindowClassRegistry::Find(className)) {
    std::string known;
    for (const std::string& name : UIWindowClassRegistry::Names()) known += (known.empty() ? "" : ", ") + name;
    error = "no window class '" + className + "' is registered (registered: " + (known.empty() ? "none" : known) + ")";
    return false;
  }
  LV_WindowParamPtr bag = ParseWindowParams(params, error);
  if (!bag) return false;
  UIManager* mgr = UIManager::Instance();
  if (!mgr || !mgr->ShowWindow(className, true, bag)) {
    error = "the window manager could not show " + className + " (see the log)";
    return false;
  }
  return true;
}

void OpenWindowOption::KeepInFront() const {
  if (className.empty() || className == "GameMainWindow") return;
  auto id = std::make_shared<int>(0);
  const std::string name = className;
  *id = engine::Engine::AddPhaseHandler(engine::FramePhase::Input, [id, name] {
    if (!OpenStoryOption::MainWindowShown()) return;
    // Removed before the lift is tried, so there is a single attempt whatever its result.
    engine::Engine::RemovePhaseHandler(*id);
    UIManager* windows = UIManager::InstanceNotAutoCreate();
    if (windows && windows->BringToFront(name))
      LOG_INFO("--open-window: " + name + " brought in front of the main window");
  });
}
