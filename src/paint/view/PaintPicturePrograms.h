#pragma once

#include "engine/render/color.h"

// The picture's CPU shader programs, registered by RegisterPaintPicturePrograms() at start-up (and in tests):
//
//   "ZeruvOvoz/PaintTexSave"        thumbnails and saved pictures
//   "ZeruvOvoz/PicPlaybackRenderer" replay and video frames
//   "ZeruvOvoz/PaintPicture"        the live picture being painted
//
// All three: one pass, Replace, queue 2000, out.a = 1. Inputs, sampled at the picture uv:
//   P "_ColorTex"          the paint texture (RGBA32) or the reveal mask (Alpha8, read as (1, 1, 1, a)); missing 0
//   L "_LineTex"           the line art: Alpha8 line factor, or the line art's own RGBA; missing 0
//   O "_OriginalColorTex"  the full-colour image; missing 1
//   "_LineColor"           the custom line colour; default (0, 0, 0, 1)
//   keywords "_LINECOLORMODE_NONE" / "_LINECOLORMODE_ORIGINAL" / "_LINECOLORMODE_CUSTOM", "PIC_USE_ORIGINAL_PIC_COLOR"
// The live picture also reads:
//   M "_SpecialMaskTex"    the special mask (RGBA4444 nibbles n read n/15); missing 0
//   T "_TweenMask"         the running fills' mask; missing 1
//   S "_HighlightTexSample" the highlight pattern at uv * its own scale + offset (its wrap mode); missing 1
//   "_HighlightTintColor"  default (1, 1, 1, 1); "_HighlightBlinkFactor" default 1; keyword "PAINT_TWEEN"
//
// Formula (lerp(a, b, t) = a + (b - a) t, per channel):
//   1. hide  = PAINT_TWEEN ? max(M.g (1 - T.g), M.b (1 - T.b), M.a (1 - T.a)) : 0        (live only)
//   2. cover = P.a (1 - hide); fill = PIC_USE_ORIGINAL_PIC_COLOR ? O.rgb : P.rgb; base = lerp(white, fill, cover)
//   3. k = M.r (1 - cover) blink; base = lerp(base, S.rgb tint.rgb, k S.a tint.a)            (live only)
//   4. lc = CUSTOM ? _LineColor.rgb : ORIGINAL ? L.rgb : black; out.rgb = lerp(base, lc, L.a); out.a = 1
// So an unpainted room shows white, a painted one its colour (or the full-colour image it reveals), lines lie on
// top, a highlighted unpainted room shows the tinted pattern, and a room whose fill is still running stays hidden
// until the fill's mask has covered it.

// The names of the inputs above, for the code that sets them.
namespace paint_material {
inline constexpr const char* kColorTex = "_ColorTex";
inline constexpr const char* kLineTex = "_LineTex";
inline constexpr const char* kOriginalColorTex = "_OriginalColorTex";
inline constexpr const char* kLineColor = "_LineColor";
inline constexpr const char* kModeNone = "_LINECOLORMODE_NONE";
inline constexpr const char* kModeOriginal = "_LINECOLORMODE_ORIGINAL";
inline constexpr const char* kModeCustom = "_LINECOLORMODE_CUSTOM";
inline constexpr const char* kUseOriginalPicColor = "PIC_USE_ORIGINAL_PIC_COLOR";
inline constexpr const char* kSpecialMaskTex = "_SpecialMaskTex";
inline constexpr const char* kTweenMask = "_TweenMask";
inline constexpr const char* kHighlightTexSample = "_HighlightTexSample";
inline constexpr const char* kHighlightTintColor = "_HighlightTintColor";
inline constexpr const char* kBlinkFactor = "_HighlightBlinkFactor";
inline constexpr const char* kPaintTween = "PAINT_TWEEN";
}  // namespace paint_material
namespace paint_programs {

inline constexpr const char* kPaintTexSave = "ZeruvOvoz/PaintTexSave";
inline constexpr const char* kPicPlaybackRenderer = "ZeruvOvoz/PicPlaybackRenderer";
inline constexpr const char* kPaintPicture = "ZeruvOvoz/PaintPicture";

// The formula's inputs for one pixel, already sampled.
struct ComposeInputs {
  engine::Color P{0, 0, 0, 0}, L{0, 0, 0, 0}, O{1, 1, 1, 1}, M{0, 0, 0, 0}, T{1, 1, 1, 1}, S{1, 1, 1, 1};
  engine::Color lineColor{0, 0, 0, 1};
  engine::Color tint{1, 1, 1, 1};
  float blink = 1;
  bool lineOriginal = false, lineCustom = false, useOriginalPicColor = false, paintTween = false, live = false;
};

engine::Color Compose(const ComposeInputs& in);

}  // namespace paint_programs

// Registers the three programs; a second call is harmless.
void RegisterPaintPicturePrograms();
