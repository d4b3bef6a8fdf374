#pragma once

// Sizes at the 1080x1920 design size that every window template follows (docs/prefabs.md): font sizes, corner radii,
// the smallest tap target and the spacing grid of 8.
namespace UiMetrics {

inline constexpr int kDesignWidth = 1080;
inline constexpr int kDesignHeight = 1920;

inline constexpr int kTitleFontSize = 64;    // titles 60-72
inline constexpr int kBodyFontSize = 44;     // body 40-46
inline constexpr int kCaptionFontSize = 32;  // captions 32-34

inline constexpr int kPanelRadius = 40;   // popups and cards
inline constexpr int kButtonRadius = 32;  // buttons and chips (radius 24-40)
inline constexpr int kMinTapTarget = 120;

inline constexpr int kSpaceS = 16;
inline constexpr int kSpaceM = 24;
inline constexpr int kSpaceL = 40;
inline constexpr int kSpaceXL = 80;

}  // namespace UiMetrics
