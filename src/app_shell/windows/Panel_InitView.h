#pragma once

#include "ui/LV_AWindow.h"

// An empty popup-layer window that no flow of the app opens (kept for its class name and template).
class Panel_InitView : public LV_AWindow {
 protected:
  void OnInitProperty(UIWindowProperty& property) override {
    property.windowType = UIWindowType::Popup;
    property.bgMaskMode = UIWindowBgMaskMode::Black;
  }
  void OnInit() override {}
};
