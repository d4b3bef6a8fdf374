/*
 * Gathers the registration of four window classes into one call, so start-up code needs only this
 * function.
 */
#include "ui/FrameworkWindows.h"

#include "ui/LVWindow_MessageBox.h"
#include "ui/LVWindow_Tips.h"
#include "ui/LVWindow_TopMask.h"
#include "ui/Panel_TopMaskWindow.h"

void RegisterFrameworkWindows() {
  LVWindow_MessageBox::RegisterWindowClass();
  LVWindow_Tips::RegisterWindowClass();
  LVWindow_TopMask::RegisterWindowClass();
  Panel_TopMaskWindow::RegisterWindowClass();
}
