/*
 * Polls two keys and shows or hides a window by its registered class. The class is looked up
 * afresh on each press, so edited name settings take effect at the next one. UIManager receives
 * the name from the registry entry, not the typed text, and a press does nothing when the class or
 * the manager is absent.
 */
#include "devtools/tools/UITestOpen.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "ui/UIManager.h"
#include "ui/UIWindowClassRegistry.h"

const UIWindowClass* UITestOpen::GetWindowType() const {
  if (windowClass.empty()) return nullptr;
  if (namespaceName.empty()) {
    if (const UIWindowClass* c = UIWindowClassRegistry::Find(windowClass)) return c;
    // With windowClass "Test" and no namespace, "Test" is tried first and "Panel_Test" second, so
    // an exact name wins over a prefixed one.
    if (const UIWindowClass* c = UIWindowClassRegistry::Find("Panel_" + windowClass)) return c;
    LOG_WARNING("没有找到Panel, windowClass = " + windowClass);
    return nullptr;
  }
  if (const UIWindowClass* c = UIWindowClassRegistry::Find(namespaceName + "." + windowClass)) return c;
  if (const UIWindowClass* c = UIWindowClassRegistry::Find(namespaceName + ".Panel_" + windowClass)) return c;
  LOG_WARNING("没有找到Panel, namespaceName = " + namespaceName + ", windowClass = " + windowClass);
  return nullptr;
}

void UITestOpen::Open() {
  if (const UIWindowClass* c = GetWindowType()) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowWindow(c->name);
  }
}

void UITestOpen::Close() {
  if (const UIWindowClass* c = GetWindowType()) {
    if (UIManager* ui = UIManager::Instance()) ui->HideWindow(c->name);
  }
}

void UITestOpen::Update() {
  const engine::Input& input = engine::Input::instance();
  // If both keys go down in the same frame, the window is opened and then closed.
  if (input.key_down(openKeyCode)) Open();
  if (input.key_down(closeKeyCode)) Close();
}
