#pragma once

#include <string_view>

#include "content/configuration/ConfigSections.h"
#include "content/catalogue/PictureData.h"
#include "engine/render/color.h"

// Conversions of the document's text codes. Each answers whether the text was recognised (the empty text
// never is, except for the story-book unlock type) and the value through `out`.
struct LV_ConfigResolverTool {
  static bool StringToBannerConfigType(std::string_view text, BannerConfigType& out);
  static bool StringToGotoType(std::string_view text, BannerGotoType& out);
  static bool StringToValidType(std::string_view text, ValidType& out);
  static bool StringToPicUnlockType(std::string_view text, PicUnlockType& out);
  static bool StringToStoryCoverColorType(std::string_view text, StoryCoverColorType& out);
  static bool StringToStorybookUnlockType(std::string_view text, StorybookUnlockType& out);
  // "r,g,b[,a]" with parts from 0 to 1; a part that does not read counts as 1; fewer than three parts is white.
  static engine::Color StringToRGBAColor(std::string_view text);
};
