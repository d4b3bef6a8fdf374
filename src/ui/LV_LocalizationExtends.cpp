/*
 * Passes a key with its affixes and arguments to the localisation component of a label, creating
 * that component on first use.
 */
#include "ui/LV_LocalizationExtends.h"

#include "framework/LVMETHODExt.h"
#include "ui/LV_LocalizationImp.h"

void LV_LocalizationExtends::SetLocalizationText(engine::Text* label, const std::string& textKey,
                                                 const std::vector<std::string>& args) {
  // SetText stores what it is given, so these empty strings also clear a prefix or suffix set
  // earlier.
  SetLocalizationText(label, "", textKey, "", args);
}

void LV_LocalizationExtends::SetLocalizationText(engine::Text* label, const std::string& prefix,
                                                 const std::string& textKey, const std::string& suffix,
                                                 const std::vector<std::string>& args) {
  if (!label) return;
  if (auto* imp = LVMETHODExt::GetOrAddComponent<LV_LocalizationImp>(label))
    imp->SetText(prefix, textKey, suffix, args);
}
