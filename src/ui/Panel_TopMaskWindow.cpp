/*
 * Shares one mask window among several holders by counting opens and closes. An open shows the
 * window unless it is already shown, and the close that brings the count to 0 hides it.
 */
#include "ui/Panel_TopMaskWindow.h"

#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "ui/UIManager.h"
#include "ui/UIWindowClassRegistry.h"

int Panel_TopMaskWindow::m_count = 0;

void Panel_TopMaskWindow::RegisterWindowClass() {
  if (!engine::TypeRegistry::Find("Panel_TopMaskWindow")) {
    engine::TypeRegistry::Register<Panel_TopMaskWindow>("Panel_TopMaskWindow");
    // The count lives as long as the run: a world reset (a new run in tests) starts it again at 0.
    engine::World::AddStaticReset([] { m_count = 0; });
  }
  UIWindowClassRegistry::Register<Panel_TopMaskWindow>("Panel_TopMaskWindow");
}

void Panel_TopMaskWindow::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Top3;
  property.bgMaskMode = UIWindowBgMaskMode::Normal;
}

void Panel_TopMaskWindow::OpenTopMask() {
  UIManager* mgr = UIManager::Instance();
  if (mgr && !mgr->IsWindowShown<Panel_TopMaskWindow>()) mgr->ShowWindow<Panel_TopMaskWindow>();
  // Counted even when nothing was shown, so that the matching close stays balanced.
  ++m_count;
}

void Panel_TopMaskWindow::CloseTopMask() {
  --m_count;
  // Tested before the clamp below: a stray close takes 0 to -1, which asks for no hide and is then
  // put back to 0.
  if (m_count == 0) {
    if (UIManager* mgr = UIManager::InstanceNotAutoCreate()) mgr->HideWindow<Panel_TopMaskWindow>(true, nullptr);
  }
  if (m_count < 0) m_count = 0;
}
