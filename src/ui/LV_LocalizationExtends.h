#pragma once

#include <string>
#include <vector>

#include "engine/canvas/text.h"

// Localises a label in one call: gets or adds its LV_LocalizationImp and sets the key. A missing label does nothing.
struct LV_LocalizationExtends {
  static void SetLocalizationText(engine::Text* label, const std::string& textKey,
                                  const std::vector<std::string>& args = {});
  static void SetLocalizationText(engine::Text* label, const std::string& prefix, const std::string& textKey,
                                  const std::string& suffix, const std::vector<std::string>& args = {});
};
