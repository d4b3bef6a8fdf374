#pragma once

#include "ui/LV_AWindow.h"

// The main window, in its least form until the home and gallery screens come: a plain backdrop with the app's title.
// Each show logs one line.
class GameMainWindow : public LV_AWindow {
 protected:
  void OnInitProperty(UIWindowProperty& property) override;
  void OnAfterShow(const LV_WindowParamPtr& showData) override;
};
