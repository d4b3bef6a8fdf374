#pragma once

#include "ui/UIWindowBgMaskMode.h"
#include "ui/UIWindowType.h"

// The settings every window fills in its OnInitProperty (at least the layer and the mask).
struct UIWindowProperty {
  UIWindowType windowType = UIWindowType::Normal;
  UIWindowBgMaskMode bgMaskMode = UIWindowBgMaskMode::None;
  // Opacity of a Black mask; also the mask's target opacity in the first popup tween preset.
  float bgMaskAlpha = 0.6f;
  // The window survives the manager's destroy-all.
  bool dontDestroy = false;
  // The window may become the top window, the one that hears the back key.
  bool allowBecomeTopWindow = true;
};
