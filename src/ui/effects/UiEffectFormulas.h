#pragma once

#include <algorithm>
#include <cmath>

#include "engine/render/color.h"

// The formulas of the UI effect programs ("Game/UI/..."), one function each, on values already sampled. The programs
// (UiEffectPrograms.cpp) sample and call these; tests check them pixel by pixel, so they are the contract.
//
// Common: base = tex(_MainTex, uv) * vertex colour * _Color (a missing texture reads white); every program keeps
// base.a unless said otherwise and draws AlphaOver in queue 3000. uv spans the graphic's rectangle 0..1 (a simple
// image's quad); (px, py) is the target position 0..1, bottom-left origin. Shapes are cut by a coverage 0..1 that
// multiplies base.a; edges are smoothed over `aa` (one pixel in uv units) or the smoothing asked, centred on the edge.
namespace ui_fx {

using engine::Color;

inline float Saturate(float x) { return std::clamp(x, 0.f, 1.f); }
inline float SmoothStep(float e0, float e1, float x) {
  if (e1 <= e0) return x < e0 ? 0.f : 1.f;
  const float t = Saturate((x - e0) / (e1 - e0));
  return t * t * (3.f - 2.f * t);
}
inline float Len(float x, float y) { return std::sqrt(x * x + y * y); }
inline float Luma(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }
inline Color WithAlpha(Color c, float a) {
  c.a = a;
  return c;
}
inline Color MixRgb(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}

// "Game/UI/UIHSV": "_H", "_S", "_V", "_ColorAddition" (defaults 1, 1, 1, 0). In HSV (h in turns): h' = frac(h + _H),
// s' = saturate(s * _S), v' = saturate(v * _V); rgb = saturate(hsv2rgb(h', s', v') + _ColorAddition). So the
// defaults leave the picture as it is, _S 0 greys it and _V 0 blackens it.
inline Color Hsv(const Color& base, float h, float s, float v, float add) {
  const float mx = std::max({base.r, base.g, base.b}), mn = std::min({base.r, base.g, base.b});
  const float d = mx - mn;
  float hue = 0;
  if (d > 0) {
    if (mx == base.r) hue = (base.g - base.b) / d / 6.f;
    else if (mx == base.g) hue = ((base.b - base.r) / d + 2.f) / 6.f;
    else hue = ((base.r - base.g) / d + 4.f) / 6.f;
  }
  hue += h;
  hue -= std::floor(hue);
  const float sat = Saturate((mx > 0 ? d / mx : 0.f) * s), val = Saturate(mx * v);
  const float k = hue * 6.f;
  auto channel = [&](float n) {
    const float kk = std::fmod(n + k, 6.f);
    return val - val * sat * std::max(0.f, std::min({kk, 4.f - kk, 1.f}));
  };
  return {Saturate(channel(5) + add), Saturate(channel(3) + add), Saturate(channel(1) + add), base.a};
}

// Colour replacement ("USE_COLOR_REPLACEMENT" in "Game/UI/UIColorReplacement" and "Game/UI/UICornerRadius"): the
// picture's luma picks a colour of "_ColorReplacementTex" as a ramp, rgb = ramp(luma, 0.5).rgb; alpha kept.
// `ramp` is that sample. Without the keyword the picture is unchanged.
inline Color ColorReplace(const Color& base, const Color& ramp) { return {ramp.r, ramp.g, ramp.b, base.a}; }

// "Game/UI/UIDiffuseOverlay": "_OverlayTex" (O, sampled at uv; missing transparent), "_CenterPos" (x, y in uv),
// "_Amount". The overlay spreads as a disc from the centre: radius r = _Amount * 1.5 (1 covers any rectangle),
// w = 1 - smoothstep(r - 0.05, r, |uv - centre|); rgb = lerp(base.rgb, O.rgb, w * O.a). _Amount 0 shows the picture.
inline Color DiffuseOverlay(const Color& base, const Color& overlay, float u, float v, float cx, float cy,
                            float amount) {
  if (amount <= 0) return base;
  const float r = amount * 1.5f;
  const float d = Len(u - cx, v - cy);
  const float w = 1.f - SmoothStep(r - 0.05f, r, d);
  return MixRgb(base, overlay, w * overlay.a);
}

// "Game/UI/UIToColor": "_ToColor", "_ToColorAmount": rgb = lerp(base.rgb, _ToColor.rgb, saturate(amount)).
inline Color ToColor(const Color& base, const Color& to, float amount) { return MixRgb(base, to, Saturate(amount)); }

// "Game/UI/UIGray": rgb = luma(base) = 0.299 r + 0.587 g + 0.114 b.
inline Color Gray(const Color& base) {
  const float g = Luma(base);
  return {g, g, g, base.a};
}

// "Game/UI/UIMask": "_RectMask" = (left, right, up, down) in viewport units. A veil of the graphic's colour with a
// clear opening: alpha 0 where left < px < right and down < py < up, base.a elsewhere.
inline Color RectMask(const Color& base, float px, float py, float left, float right, float up, float down) {
  const bool inside = px > left && px < right && py > down && py < up;
  return inside ? WithAlpha(base, 0.f) : base;
}

// "Game/UI/UIProgressMask": "_StartValue", "_EndValue", "_Rect", keywords "_DIRECTION_HORIZONTAL" /
// "_DIRECTION_VERTICLE". t = the position along the direction inside the foreground's rectangle (uv.x horizontal,
// uv.y vertical: the material sits on the foreground, whose quad spans "_Rect"); kept where start <= t <= end.
inline Color ProgressMask(const Color& base, float u, float v, float start, float end, bool vertical) {
  const float t = vertical ? v : u;
  return (t >= start && t <= end) ? base : WithAlpha(base, 0.f);
}

// The angle of uv around the rectangle's centre in turns, clockwise from the top (0 at twelve o'clock).
inline float TurnFromTop(float u, float v) {
  const float a = std::atan2(u - 0.5f, v - 0.5f) / 6.28318530718f;
  return a < 0 ? a + 1.f : a;
}

// "Game/UI/FillAmount": "_StartAmount", "_FillAmount", "_FillCenter": a radial fill around the graphic's centre,
// kept where start <= turn(uv) <= fill (turns clockwise from the top); fill - start >= 1 keeps everything.
inline Color FillAmount(const Color& base, float u, float v, float start, float fill) {
  if (fill - start >= 1.f) return base;
  const float t = TurnFromTop(u, v);
  return (t >= start && t <= fill) ? base : WithAlpha(base, 0.f);
}

// Signed distance of p from a rounded box centred at the origin with half sizes (hx, hy) and corner radius r.
inline float RoundedBoxDistance(float x, float y, float hx, float hy, float r) {
  r = std::clamp(r, 0.f, std::min(hx, hy));
  const float qx = std::fabs(x) - (hx - r), qy = std::fabs(y) - (hy - r);
  const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
  return Len(ox, oy) + std::min(std::max(qx, qy), 0.f) - r;
}
// Coverage of a shape at signed distance d: 1 inside, 0 outside, a linear ramp `soft` wide centred on the edge (so
// a straight edge on the quad's own border keeps its last pixel whole).
inline float Coverage(float d, float soft) { return Saturate(0.5f - d / std::max(soft, 1e-6f)); }

// "Game/UI/UICornerRadius" on a square-ish picture (uv 0..1; the texture is sampled at uv * _TexSampleST.xy +
// _TexSampleST.zw, see the program): "_CornerRadius" r and "_CornerSmooth" s are fractions of the half side:
// shape = rounded box of half side 0.5, radius r / 2, smoothed over max(s / 2, aa); "_InnerSize" cuts a centred
// rounded hole of half side _InnerSize (same radius ratio). "USE_OUTLINE": the picture sits inside a box of half side
// 0.5 - "_OutlineSize" / 2 and the band around it shows "_OutlineColor", the outer edge rounded by
// "_OutlineCornerRadius". "USE_CIRCLE_MASK": outside a circle of radius "_MaskAmount" * 0.7072 (1 = the corners)
// around the centre, smoothed over "_MaskSmooth", rgb goes to "_MaskColor".rgb by its alpha.
struct CornerRadiusParams {
  float radius = 0.1f, smooth = 0.f, innerSize = 0.f;
  bool outline = false;
  float outlineSize = 0.05f, outlineRadius = 0.1f;
  Color outlineColor{0, 0, 0, 1};
  bool circleMask = false;
  float maskAmount = 0.5f, maskSmooth = 0.03f;
  Color maskColor{1, 1, 1, 1};
};
inline Color CornerRadius(const Color& picture, float u, float v, float aa, const CornerRadiusParams& p) {
  const float x = u - 0.5f, y = v - 0.5f;
  const float soft = std::max(p.smooth * 0.5f, aa);
  Color c = picture;
  float cover = 1.f;
  if (p.outline) {
    const float inner = 0.5f - std::clamp(p.outlineSize, 0.f, 1.f) * 0.5f;
    const float pic = Coverage(RoundedBoxDistance(x, y, inner, inner, p.radius * inner), soft);
    c = MixRgb(WithAlpha(p.outlineColor, picture.a), picture, pic);
    c.a = picture.a * (pic + (1.f - pic) * p.outlineColor.a);
    cover = Coverage(RoundedBoxDistance(x, y, 0.5f, 0.5f, p.outlineRadius * 0.5f), soft);
  } else {
    cover = Coverage(RoundedBoxDistance(x, y, 0.5f, 0.5f, p.radius * 0.5f), soft);
  }
  if (p.innerSize > 0) {
    const float h = std::min(p.innerSize, 0.5f);
    cover *= 1.f - Coverage(RoundedBoxDistance(x, y, h, h, p.radius * h), soft);
  }
  if (p.circleMask) {
    const float r = p.maskAmount * 0.7072f;
    const float out = SmoothStep(r - p.maskSmooth, r, Len(x, y));
    c = MixRgb(c, p.maskColor, out * p.maskColor.a);
  }
  c.a *= cover;
  return c;
}

// "Game/UI/UICornerRadius_Rectangle": "_CornerRadius" r, "_CornerSmooth" s, "_Aspect" = width / height. In a box
// of the rectangle's proportions whose shorter side is 1, the corners are rounded by r / 2 and smoothed over
// max(s / 2, aa).
inline Color CornerRadiusRectangle(const Color& base, float u, float v, float aa, float radius, float smooth,
                                   float aspect) {
  if (!(aspect > 0) || !std::isfinite(aspect)) aspect = 1.f;
  const float w = aspect >= 1.f ? aspect : 1.f, h = aspect >= 1.f ? 1.f : 1.f / aspect;
  const float d = RoundedBoxDistance((u - 0.5f) * w, (v - 0.5f) * h, w * 0.5f, h * 0.5f, radius * 0.5f);
  return WithAlpha(base, base.a * Coverage(d, std::max(smooth * 0.5f, aa)));
}

// "Game/UI/FillAmount_RoundCorner": "_StartAmount", "_FillAmount" (turns clockwise from the top), "_OuterRadius" R
// and "_InnerRadius" k (fractions of the half side; the component writes both x 0.98 so the smoothed edge stays
// inside the quad), "_EPS" the edge smoothing, "_FillCenter". The band runs from radius R (1 - k) to R: k 1 is a
// disc, k 0.2 a thin ring. The arc from start to fill has round ends (caps of the band's half width on its centre
// line); a full turn is the whole band.
inline Color FillRoundCorner(const Color& base, float u, float v, float start, float fill, float outer, float inner,
                             float eps) {
  const float x = (u - 0.5f) * 2.f, y = (v - 0.5f) * 2.f;
  const float rIn = outer * (1.f - std::clamp(inner, 0.f, 1.f));
  const float rc = (outer + rIn) * 0.5f, half = (outer - rIn) * 0.5f;
  const float rho = Len(x, y);
  float d;
  if (fill - start >= 1.f) {
    d = std::fabs(rho - rc) - half;
  } else if (fill <= start) {
    return WithAlpha(base, 0.f);
  } else {
    const float t = TurnFromTop(u, v);
    if (t >= start && t <= fill) {
      d = std::fabs(rho - rc) - half;
    } else {
      auto cap = [&](float turn) {
        const float a = turn * 6.28318530718f;
        return Len(x - rc * std::sin(a), y - rc * std::cos(a)) - half;
      };
      d = std::min(cap(start), cap(fill));
    }
  }
  return WithAlpha(base, base.a * Coverage(d, std::max(eps, 1e-4f)));
}

// "Game/UI/UIFlowLight": "_FlowLightTex" (L, sampled at (uv.x - _OffsetX, uv.y), nothing outside 0..1),
// "_FlowLightMultiplier" m: rgb = saturate(base.rgb + L.rgb * L.a * m * base.a); alpha kept.
inline Color FlowLight(const Color& base, const Color& light, float m) {
  const float k = light.a * m * base.a;
  return {Saturate(base.r + light.r * k), Saturate(base.g + light.g * k), Saturate(base.b + light.b * k), base.a};
}

// "Game/UI/UIFlowLightProcedural": a light band across the graphic, tilted: s = uv.x + (uv.y - 0.5) *
// "_FlowLightRotateOffset"; its centre runs from -0.5 to 1.5 with "_FlowLightTweenFactor" (0..1) plus
// "_FlowLightOffsetX_1"; i = 1 - smoothstep(width, width + "_FlowLightSmooth", |s - centre|) with "_FlowLightWidth_1"
// as the half width. "USE_LAYER2" adds a second band ("_FlowLightOffsetX_2", "_FlowLightWidth_2"), i = max of both.
// Colour c = "_FlowLightColor": "USE_BLEND_ADD": rgb = saturate(base.rgb + c.rgb * c.a * i); otherwise rgb =
// lerp(base.rgb, c.rgb, c.a * i). Alpha kept.
struct FlowBand {
  float offsetX = 0, width = 0.05f;
};
inline float FlowBandIntensity(float u, float v, float tween, float rotate, float smooth, const FlowBand& b) {
  const float s = u + (v - 0.5f) * rotate;
  const float centre = -0.5f + 2.f * tween + b.offsetX;
  return 1.f - SmoothStep(b.width, b.width + std::max(smooth, 1e-4f), std::fabs(s - centre));
}
inline Color FlowLightProcedural(const Color& base, float u, float v, float tween, const Color& c, float rotate,
                                 float smooth, const FlowBand& b1, bool layer2, const FlowBand& b2, bool add) {
  float i = FlowBandIntensity(u, v, tween, rotate, smooth, b1);
  if (layer2) i = std::max(i, FlowBandIntensity(u, v, tween, rotate, smooth, b2));
  if (add) {
    const float k = c.a * i;
    return {Saturate(base.r + c.r * k), Saturate(base.g + c.g * k), Saturate(base.b + c.b * k), base.a};
  }
  return MixRgb(base, c, c.a * i);
}

// "Game/UI/UIFrostedGlass": the UI post-process image ("_UIPostprocessTex", the last frame the UI camera drew)
// blurred under the panel: the mean of a 5 x 5 grid of samples around (px, py), "_BlurSize" texels apart (default
// 3); rgb = blur.rgb * base.rgb, alpha = base.a. Without that image the panel is its own colour.
inline constexpr int kFrostTaps = 5;

}  // namespace ui_fx
