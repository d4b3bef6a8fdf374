#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/render/color.h"

// The app's colours, the one place code takes them from. Templates name the same colours through
// "UI/Palette.json" ({"palette": "primary"}); a test keeps the two equal. Change the palette as a whole, never per
// window: the picture's own colours are the loudest thing on a paint screen, so its chrome stays white and grey.
namespace UiPalette {

struct Entry {
  std::string_view name;
  std::uint32_t rgba;  // 0xRRGGBBAA
};

inline constexpr std::uint32_t kBackground = 0xFFF7F0FF;
inline constexpr std::uint32_t kPanel = 0xFFFFFFFF;
inline constexpr std::uint32_t kShadow = 0x0000001F;   // 12 % black
inline constexpr std::uint32_t kPrimary = 0xFF6B81FF;  // buttons, selection, progress
inline constexpr std::uint32_t kPrimaryPressed = 0xE8566DFF;
inline constexpr std::uint32_t kAccent = 0xFFC53DFF;      // coins, badges, "new"
inline constexpr std::uint32_t kAccentDark = 0xE8A21EFF;  // the rim of a coin, the shade of a badge
inline constexpr std::uint32_t kText = 0x2D2A32FF;
inline constexpr std::uint32_t kTextSecondary = 0x8C8696FF;
inline constexpr std::uint32_t kLine = 0xE6E1EAFF;  // lines and disabled
inline constexpr std::uint32_t kSuccess = 0x34C38FFF;
inline constexpr std::uint32_t kWarning = 0xFF9F43FF;
inline constexpr std::uint32_t kWhite = 0xFFFFFFFF;
inline constexpr std::uint32_t kMask = 0x000000FF;   // popups set the alpha their window gives
inline constexpr std::uint32_t kToast = 0x2D2A32E6;  // the toast pill: text colour at 90 %

// Every colour by the name the JSON gives it, in the JSON's order.
inline constexpr std::array<Entry, 15> kAll = {{
    {"background", kBackground},
    {"panel", kPanel},
    {"shadow", kShadow},
    {"primary", kPrimary},
    {"primaryPressed", kPrimaryPressed},
    {"accent", kAccent},
    {"accentDark", kAccentDark},
    {"text", kText},
    {"textSecondary", kTextSecondary},
    {"line", kLine},
    {"success", kSuccess},
    {"warning", kWarning},
    {"white", kWhite},
    {"mask", kMask},
    {"toast", kToast},
}};

// The panel shadow: offset down and blur radius at the design size.
inline constexpr int kShadowOffsetY = 8;
inline constexpr int kShadowBlur = 24;

constexpr engine::Color32 ToColor32(std::uint32_t rgba) {
  return {static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
          static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba)};
}
constexpr engine::Color ToColor(std::uint32_t rgba) {
  const engine::Color32 c = ToColor32(rgba);
  return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f};
}

}  // namespace UiPalette
