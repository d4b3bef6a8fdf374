#include "ui/UiModule.h"

#include "ui/LV_LocalizationImp.h"
#include "ui/MenuItemTween.h"
#include "ui/ScreenAdaptScaler.h"

void RegisterUiModule() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterLocalizationTypes();
  RegisterScreenAdaptScalerType();
  RegisterMenuItemTweenType();
}
