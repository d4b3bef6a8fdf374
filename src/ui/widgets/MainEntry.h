#pragma once

#include "ui/LV_AWindow.h"

// An empty popup-layer window with a black mask; nothing opens it and its hooks do nothing.
class MainEntry : public LV_AWindow {
 protected:
  void OnInitProperty(UIWindowProperty& property) override {
    property.windowType = UIWindowType::Popup;
    property.bgMaskMode = UIWindowBgMaskMode::Black;
  }
};
