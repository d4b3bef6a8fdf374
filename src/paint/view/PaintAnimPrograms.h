#pragma once

#include "engine/render/color.h"

// The fill animation's CPU shader programs, registered by RegisterPaintAnimPrograms() (the fill animation calls it
// when it initialises; tests may call it directly):
//
//   "ZeruvOvoz/PicRoomAnimRenderer"  draws one running fill into the tween mask
//     pass 0, Additive (each fill writes only its own channel, so fills drawn one after another add up).
//     Inputs: "_MaskTex" (the special mask, RGBA4444 nibbles read n / 15, sampled at the target position: the tween
//     mask covers the whole picture), "_MaskChannelCol" (the fill's unit channel colour), "_Center" (x, y: the tap
//     in box units 0..1), "_CurRadius" (box heights), "_Aspect" (box width / height), "_RampTex" (missing: white),
//     "_NoiseTex" (missing: 0.5 grey) and the keyword "USE_NOISE".
//     Formula, with uv the box coordinate (0..1 over the quad):
//       d = sqrt(((u - cx) aspect)^2 + (v - cy)^2)                    distance from the tap in box heights
//       r = _CurRadius x (USE_NOISE ? 0.85 + 0.3 N.r : 1)            N = _NoiseTex at uv
//       inside = d <= r ? 1 : 0;  f = r > 0 ? clamp01(d / r) : 1;  ramp = _RampTex at (f, 0.5)
//       m = dot(_MaskTex at the target position, _MaskChannelCol)   the fill's own rooms only
//       out = _MaskChannelCol x (inside x ramp.a x m)
//     So at the end radius (the box's farthest point) the whole box is covered and the rooms show in full.
//
//   "ZeruvOvoz/PicRoomAnimBlur"  the tween mask's optional blur; every pass Replace over "_MainTex":
//     passes 0, 1 and 3: out = _MainTex at uv (a copy)
//     pass 2: the mean of 9 samples at uv + (i, j) x "_BlurSize" x texel, i, j in {-1, 0, 1}
namespace paint_anim_programs {

inline constexpr const char* kRoomAnimRenderer = "ZeruvOvoz/PicRoomAnimRenderer";
inline constexpr const char* kRoomAnimBlur = "ZeruvOvoz/PicRoomAnimBlur";

// The fill formula on one pixel's inputs, already sampled (tests use it as the reference).
struct FillInputs {
  float u = 0, v = 0;
  float centerX = 0.5f, centerY = 0.5f;
  float radius = 0, aspect = 1;
  engine::Color mask{0, 0, 0, 0};
  engine::Color channel{0, 1, 0, 0};
  engine::Color ramp{1, 1, 1, 1};
  engine::Color noise{0.5f, 0.5f, 0.5f, 0.5f};
  bool useNoise = false;
};
engine::Color Fill(const FillInputs& in);

}  // namespace paint_anim_programs

// Registers both programs; a second call is harmless.
void RegisterPaintAnimPrograms();
