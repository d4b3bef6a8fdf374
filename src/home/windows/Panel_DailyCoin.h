#pragma once

#include "ui/LV_AWindow.h"

// The daily coin window, in its least form until the home and gallery screens come (the start-up window preloads
// it). Each show logs one line.
class Panel_DailyCoin : public LV_AWindow {
 protected:
  void OnInitProperty(UIWindowProperty& property) override;
  void OnAfterShow(const LV_WindowParamPtr& showData) override;
};
