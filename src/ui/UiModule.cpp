#include "ui/UiModule.h"

#include "ui/LV_LocalizationImp.h"

void RegisterUiModule() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterLocalizationTypes();
}
