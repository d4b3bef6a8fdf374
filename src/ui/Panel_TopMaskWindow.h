#pragma once

#include "ui/LV_AWindow.h"

// The counted input-blocking mask: a transparent full-screen click catcher on the highest regular layer, shown
// while at least one holder holds it (a window that must not be tapped while it slides). One window and one count
// for the whole run; a close without a matching open never drives the count below 0.
class Panel_TopMaskWindow : public LV_AWindow {
 public:
  static void OpenTopMask();
  static void CloseTopMask();
  static int count() { return m_count; }

  static void RegisterWindowClass();

 protected:
  void OnInitProperty(UIWindowProperty& property) override;

 private:
  static int m_count;
};
