/*
 * Maps the text codes of the configuration document to enum values, and a comma-separated list to
 * a colour. Matching is exact and case-sensitive. The enum converters write `out` only when they
 * answer true, so after a failure the caller still has whatever value it put there.
 */
#include "content/configuration/LV_ConfigResolverTool.h"

#include "content/configuration/ConfigText.h"

bool LV_ConfigResolverTool::StringToBannerConfigType(std::string_view text, BannerConfigType& out) {
  if (text == "daily") out = BannerConfigType::Daily;
  else if (text == "facebook") out = BannerConfigType::Facebook;
  else if (text == "picture") out = BannerConfigType::Picture;
  else if (text == "goto") out = BannerConfigType::Goto;
  else if (text == "story_cover") out = BannerConfigType::Story;
  else return false;
  return true;
}

bool LV_ConfigResolverTool::StringToGotoType(std::string_view text, BannerGotoType& out) {
  if (text != "setting") return false;
  out = BannerGotoType::Setting;
  return true;
}

bool LV_ConfigResolverTool::StringToValidType(std::string_view text, ValidType& out) {
  if (text == "playdays") out = ValidType::PlayDays;
  else if (text == "date") out = ValidType::Date;
  else return false;
  return true;
}

bool LV_ConfigResolverTool::StringToPicUnlockType(std::string_view text, PicUnlockType& out) {
  if (text != "video") return false;
  out = PicUnlockType::Video;
  return true;
}

bool LV_ConfigResolverTool::StringToStoryCoverColorType(std::string_view text, StoryCoverColorType& out) {
  if (text == "y") out = StoryCoverColorType::Yellow;
  else if (text == "r") out = StoryCoverColorType::Red;
  else if (text == "b") out = StoryCoverColorType::Blue;
  else return false;
  return true;
}

bool LV_ConfigResolverTool::StringToStorybookUnlockType(std::string_view text, StorybookUnlockType& out) {
  // Both empty text and "free" give Free; other text is refused and leaves `out` as it was.
  if (!text.empty() && text != "free") return false;
  out = StorybookUnlockType::Free;
  return true;
}

engine::Color LV_ConfigResolverTool::StringToRGBAColor(std::string_view text) {
  std::vector<std::string> parts = config_text::Split(text, ',', false);
  // This check must come first, because `channel` indexes `parts` without a bounds check of its
  // own.
  if (parts.size() < 3) return engine::Color::White();
  auto channel = [&](size_t i) { return config_text::ParseFloat(parts[i]).value_or(1.0f); };
  // Alpha is optional: "1,0.5,0" gives an opaque colour with alpha 1, while "1,0.5,0,0.2" takes
  // 0.2 from the fourth part.
  return {channel(0), channel(1), channel(2), parts.size() >= 4 ? channel(3) : 1.0f};
}
