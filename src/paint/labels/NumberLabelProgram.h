#pragma once

// The number labels' CPU shader program, registered by RegisterNumberLabelProgram() (the label manager calls it):
//
//   "ZeruvOvoz/AreaNumber"  one pass, AlphaOver, queue 3000
//     vertex: with the keyword "AREA_NUMBER_MOVE_MATRIX_ENABLE", position = "_AreaNumberMoveMatrix" x position
//             (world space: the labels sit where the picture was at layout, and the matrix carries them to where the
//             picture is now)
//     fragment: out = _MainTex(uv) x colour, and with "AREA_NUMBER_FADE" out.a x= clamp01(1 + (z - t) x 10), where
//             t is the vertex's fade threshold (tangent.w) and z the zoom's place in its range from
//             "_PaintScaleParams" (min, max, current): (current - min) / (max - min), 1 when the range is empty.
//     So a label with threshold 0 always shows; one with threshold t shows from the zoom t on, fading in over 0.1.
namespace number_label_program {

inline constexpr const char* kAreaNumber = "ZeruvOvoz/AreaNumber";
inline constexpr const char* kMoveMatrix = "_AreaNumberMoveMatrix";
inline constexpr const char* kFadeKeyword = "AREA_NUMBER_FADE";
inline constexpr const char* kMoveMatrixKeyword = "AREA_NUMBER_MOVE_MATRIX_ENABLE";

// The fade factor for a threshold under the zoom vector (min, max, current).
float FadeFactor(float threshold, float scaleMin, float scaleMax, float scale);

}  // namespace number_label_program

void RegisterNumberLabelProgram();
