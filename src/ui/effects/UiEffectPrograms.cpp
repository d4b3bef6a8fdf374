/*
 * Defines how each UI effect is drawn on the CPU: a bind function turns material values into
 * numbered slots of DrawUniforms, and a fragment function turns those slots and the interpolated
 * attributes into one pixel's colour. The link between the two is only the slot number and colour
 * component, so a bind function and its fragment must be changed together. Most fragments start
 * from Base, the tinted texture colour, and hand it to a formula from UiEffectFormulas.h. Register
 * ties a bind function, a fragment and its row functions to a program name. Rows go pixel by pixel
 * through PerPixelSpan unless a program supplies faster paths, as the rounded corner program does.
 */
#include "ui/effects/UiEffectPrograms.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/render/material_view.h"
#include "engine/render/sample_span.h"
#include "engine/render/shader.h"
#include "engine/render/simd.h"
#include "engine/render/tex_color_rows.h"
#include "ui/effects/UiEffectFormulas.h"

namespace ui_fx {
namespace {

using engine::Color;
using engine::DrawUniforms;
using engine::FragmentIn;
using engine::MaterialView;
using engine::Shader;

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kClear{0, 0, 0, 0};

// Callers keep the result in function-local statics, so each name is looked up once, on the first
// bind, and not again for every draw.
int Id(const char* name) { return Shader::PropertyToID(name); }

// Slot 0 is the graphic's texture and slot vec 0 its tint, as the canvas binds them for every program.
void BindBase(const MaterialView& view, DrawUniforms& u) {
  static const int mainTex = Id("_MainTex"), color = Id("_Color");
  u.tex[0] = view.Texture(mainTex);
  u.vec[0] = view.Vector(color, kWhite);
  // Keyword only sets bits, so they are cleared here. A bind function must therefore call BindBase
  // before Keyword, or its bits are lost.
  u.keywords = 0;
}
// Sets one bit when the material has the keyword on and leaves the others alone. The argument
// `bit` is a position, not a mask: kReplace is 2 and sets the value 4. Positions are private to
// each program and must match the ones its fragment tests.
void Keyword(const MaterialView& view, DrawUniforms& u, int id, int bit) {
  if (view.Keyword(id)) u.keywords |= 1u << bit;
}
float F(const DrawUniforms& u, int slot) { return u.vec[slot].r; }
// Fills the whole slot, with zeros in the last three components, so a slot that packs several
// values can't be updated through this.
void SetF(DrawUniforms& u, int slot, float value) { u.vec[slot] = {value, 0, 0, 0}; }

// BaseRowSpan repeats this product with texels it has read in advance, so a change to the factors
// here must be made there too.
Color Base(const FragmentIn& in, const DrawUniforms& u) {
  return u.tex[0].Sample(in.u, in.v, in.dudx, in.dvdx, in.dudy, in.dvdy) * in.color * u.vec[0];
}
// About one pixel in uv units, for smoothing the shapes' edges.
float PixelInUv(const FragmentIn& in) {
  // The largest derivative wins, so the smoothing covers a pixel in whichever direction uv changes
  // fastest. The floor of 1e-4 keeps the width above zero when all four derivatives are zero.
  return std::max({std::fabs(in.dudx), std::fabs(in.dvdy), std::fabs(in.dudy), std::fabs(in.dvdx), 1e-4f});
}
// Uses the texture as a one-dimensional table: brightness picks the column and v stays at the
// middle, 0.5. The brightness is that of the colour after tinting, so the tint shifts the lookup.
Color Ramp(const DrawUniforms& u, int slot, const Color& base) { return u.tex[slot].Sample(Luma(base), 0.5f); }

// --- hue, saturation, value
void BindHsv(const MaterialView& view, DrawUniforms& u) {
  static const int h = Id("_H"), s = Id("_S"), v = Id("_V"), add = Id("_ColorAddition");
  BindBase(view, u);
  // One scalar per slot, in the order HsvFragment passes them to the formula.
  SetF(u, 1, view.Float(h, 1)), SetF(u, 2, view.Float(s, 1)), SetF(u, 3, view.Float(v, 1));
  SetF(u, 4, view.Float(add, 0));
}
Color HsvFragment(const FragmentIn& in, const DrawUniforms& u) {
  return Hsv(Base(in, u), F(u, 1), F(u, 2), F(u, 3), F(u, 4));
}

// --- colour replacement
void BindColorReplacement(const MaterialView& view, DrawUniforms& u) {
  static const int tex = Id("_ColorReplacementTex"), kw = Id("USE_COLOR_REPLACEMENT");
  BindBase(view, u);
  u.tex[1] = view.Texture(tex, kWhite);
  Keyword(view, u, kw, 0);
}
Color ColorReplacementFragment(const FragmentIn& in, const DrawUniforms& u) {
  const Color base = Base(in, u);
  // The ramp is sampled only when the keyword is on; otherwise the base colour passes through
  // unchanged.
  return u.Keyword(0) ? ColorReplace(base, Ramp(u, 1, base)) : base;
}

// --- diffuse overlay
void BindDiffuseOverlay(const MaterialView& view, DrawUniforms& u) {
  static const int tex = Id("_OverlayTex"), centre = Id("_CenterPos"), amount = Id("_Amount");
  BindBase(view, u);
  u.tex[1] = view.Texture(tex, kClear);
  u.vec[1] = view.Vector(centre, {0.5f, 0.5f, 0, 0});
  SetF(u, 2, view.Float(amount, 0));
}
Color DiffuseOverlayFragment(const FragmentIn& in, const DrawUniforms& u) {
  // Read at the graphic's own uv and derivatives, so the overlay follows the graphic and not the
  // screen.
  const Color overlay = u.tex[1].Sample(in.u, in.v, in.dudx, in.dvdx, in.dudy, in.dvdy);
  return DiffuseOverlay(Base(in, u), overlay, in.u, in.v, u.vec[1].r, u.vec[1].g, F(u, 2));
}

// --- to colour
void BindToColor(const MaterialView& view, DrawUniforms& u) {
  static const int to = Id("_ToColor"), amount = Id("_ToColorAmount");
  BindBase(view, u);
  u.vec[1] = view.Vector(to, kWhite);
  SetF(u, 2, view.Float(amount, 0));
}
Color ToColorFragment(const FragmentIn& in, const DrawUniforms& u) { return ToColor(Base(in, u), u.vec[1], F(u, 2)); }

// --- grey
Color GrayFragment(const FragmentIn& in, const DrawUniforms& u) { return Gray(Base(in, u)); }

// --- rectangular veil
void BindMask(const MaterialView& view, DrawUniforms& u) {
  static const int rect = Id("_RectMask");
  BindBase(view, u);
  u.vec[1] = view.Vector(rect, {0, 1, 1, 0});
}
Color MaskFragment(const FragmentIn& in, const DrawUniforms& u) {
  const Color& r = u.vec[1];
  // The test uses px and py, the position on the render target as a fraction of its size, and not
  // uv. The rectangle thus stays put on the target while the graphic moves beneath it.
  return RectMask(Base(in, u), in.px, in.py, r.r, r.g, r.b, r.a);
}

// --- progress mask
void BindProgressMask(const MaterialView& view, DrawUniforms& u) {
  static const int start = Id("_StartValue"), end = Id("_EndValue"), rect = Id("_Rect"),
                   vertical = Id("_DIRECTION_VERTICLE");
  BindBase(view, u);
  SetF(u, 1, view.Float(start, 0)), SetF(u, 2, view.Float(end, 1));
  u.vec[3] = view.Vector(rect, kClear);
  Keyword(view, u, vertical, 0);
}
Color ProgressMaskFragment(const FragmentIn& in, const DrawUniforms& u) {
  // Bit 0 is the direction keyword, handed to the formula as a flag; both limits are passed along
  // with the full uv.
  return ProgressMask(Base(in, u), in.u, in.v, F(u, 1), F(u, 2), u.Keyword(0));
}

// --- radial fill
void BindFillAmount(const MaterialView& view, DrawUniforms& u) {
  static const int start = Id("_StartAmount"), fill = Id("_FillAmount"), centre = Id("_FillCenter");
  BindBase(view, u);
  SetF(u, 1, view.Float(start, 0)), SetF(u, 2, view.Float(fill, 1));
  u.vec[3] = view.Vector(centre, kClear);
}
Color FillAmountFragment(const FragmentIn& in, const DrawUniforms& u) {
  return FillAmount(Base(in, u), in.u, in.v, F(u, 1), F(u, 2));
}

// --- rounded corners with outline, circle mask and colour replacement
enum CornerKeyword { kOutline, kCircleMask, kReplace };
void BindCornerRadius(const MaterialView& view, DrawUniforms& u) {
  static const int st = Id("_TexSampleST"), radius = Id("_CornerRadius"), smooth = Id("_CornerSmooth"),
                   inner = Id("_InnerSize"), oSize = Id("_OutlineSize"), oRadius = Id("_OutlineCornerRadius"),
                   oColor = Id("_OutlineColor"), mColor = Id("_MaskColor"), mAmount = Id("_MaskAmount"),
                   mSmooth = Id("_MaskSmooth"), ramp = Id("_ColorReplacementTex"), kwOutline = Id("USE_OUTLINE"),
                   kwMask = Id("USE_CIRCLE_MASK"), kwReplace = Id("USE_COLOR_REPLACEMENT");
  BindBase(view, u);
  u.vec[1] = view.Vector(st, {1, 1, 0, 0});
  // The centred square's sampling folds into the texture's own scale and offset: (uv st.xy + st.zw) s + o.
  engine::Sampler& t = u.tex[0];
  // The offsets must be updated before the scales, because they need the texture's old scale. With
  // s = 0.5, o = 0.25, st.x = 0.5 and st.z = 0.25, the offset becomes 0.25 + 0.25 * 0.5 = 0.375
  // and the scale 0.25, so u = 1 reads 0.625, the same as (1 * 0.5 + 0.25) * 0.5 + 0.25. BindBase
  // assigns the sampler afresh on each bind, so the factors don't pile up.
  t.offsetU += u.vec[1].b * t.scaleU, t.offsetV += u.vec[1].a * t.scaleV;
  t.scaleU *= u.vec[1].r, t.scaleV *= u.vec[1].g;
  // Slots 2 and 3 pack several scalars by component. CornerRadiusOver unpacks them, and
  // CornerRadiusSpanBlend reads slot 2 directly, so the layout is shared by three functions.
  u.vec[2] = {view.Float(radius, 0.1f), view.Float(smooth, 0), view.Float(inner, 0), 0};
  u.vec[3] = {view.Float(oSize, 0.05f), view.Float(oRadius, 0.1f), view.Float(mAmount, 0.5f),
              view.Float(mSmooth, 0.03f)};
  u.vec[4] = view.Vector(oColor, {0, 0, 0, 1});
  u.vec[5] = view.Vector(mColor, kWhite);
  u.tex[1] = view.Texture(ramp, kWhite);
  Keyword(view, u, kwOutline, kOutline), Keyword(view, u, kwMask, kCircleMask), Keyword(view, u, kwReplace, kReplace);
}
// The shape over the graphic's own colour `picture` (its texture x vertex colour x tint).
Color CornerRadiusOver(Color picture, const FragmentIn& in, const DrawUniforms& u) {
  // Replacement comes before the shape, so it recolours the picture only; the outline and mask
  // colours are passed on as the material gives them.
  if (u.Keyword(kReplace)) picture = ColorReplace(picture, Ramp(u, 1, picture));
  CornerRadiusParams p;
  p.radius = u.vec[2].r, p.smooth = u.vec[2].g, p.innerSize = u.vec[2].b;
  p.outline = u.Keyword(kOutline);
  p.outlineSize = u.vec[3].r, p.outlineRadius = u.vec[3].g, p.outlineColor = u.vec[4];
  p.circleMask = u.Keyword(kCircleMask);
  p.maskAmount = u.vec[3].b, p.maskSmooth = u.vec[3].a, p.maskColor = u.vec[5];
  return CornerRadius(picture, in.u, in.v, PixelInUv(in), p);
}
// Split from CornerRadiusOver so that BaseRowSpan can supply a picture it has already sampled
// while single pixels still sample their own.
Color CornerRadiusFragment(const FragmentIn& in, const DrawUniforms& u) {
  return CornerRadiusOver(Base(in, u), in, u);  // the sampler carries "_TexSampleST"
}

// The rounded box's rows: where a row lies wholly inside the shape the picture is drawn by the sprite's own fused
// row (texture x colour x tint over the target), and only the pixels near the edges take the shape's formula. So a
// rounded thumbnail costs about what a plain one does. Only for the plain shape (no keyword, no hole) on rows along
// which v is constant.
bool CornerRadiusSpanBlend(const engine::SpanIn& in, int count, const DrawUniforms& u, std::uint8_t* dst) {
  const engine::Sampler& s = u.tex[0];
  // Returning false declines the row, and up to the wide draw nothing has been written to dst. The
  // du test also protects the divisions by in.du below, and rows under 8 pixels are too short to
  // gain from being split.
  if (u.keywords != 0 || u.vec[2].b > 0 || in.dv != 0 || in.du == 0 || count < 8 || !s.present()) return false;
  if (s.image.filter == engine::FilterMode::Point) return false;
  // Trilinear filtering blends two mip levels, while the fast row reads the single level picked by
  // LevelOf. With just one level there is nothing to blend, so that case may go on.
  if (s.image.filter == engine::FilterMode::Trilinear && s.image.levels > 1) return false;
  FragmentIn f = in.first;
  const float aa = PixelInUv(f);
  // Smoothness and radius are halved because the settings are measured against half the box: a
  // radius of 1 becomes 0.5 in uv. With radius 0.1, smoothness 0 and a pixel of 0.01, soft is
  // 0.01, r is 0.05, c is 0.45 and edge is 0.495.
  const float soft = std::max(u.vec[2].g * 0.5f, aa);
  const float r = std::clamp(u.vec[2].r * 0.5f, 0.f, 0.5f), c = 0.5f - r, edge = 0.5f - soft * 0.5f;
  const float ay = std::fabs(in.first.v + in.dv * static_cast<float>(in.x0) - 0.5f);
  // Rows this close to the top or bottom lie in the soft border, so no pixel in them is whole.
  if (ay > edge) return false;
  float half = edge;  // |u - 0.5| within this is whole
  // The row crosses the corner arcs, whose centres lie c from the middle. Since edge equals c + k,
  // the test above already keeps dy within k apart from rounding; the check on k guards the square
  // root. For the numbers above and ay = 0.47, k is 0.045 and dy 0.02, so half is 0.45 + 0.0403 =
  // 0.4903.
  if (ay > c) {
    const float k = r - soft * 0.5f, dy = ay - c;
    half = c + (k > dy ? std::sqrt(k * k - dy * dy) : 0.f);
  }
  // Columns of the whole run, one pixel in from each end for safety: u(x) = first.u + du x.
  const float xa = (0.5f - half - in.first.u) / in.du, xb = (0.5f + half - in.first.u) / in.du;
  // Taking min and max lets a mirrored graphic, with negative du, work as well. Subtracting x0
  // turns target columns into indexes within this row. With du = 0.01, first.u = 0.005, half =
  // 0.4903 and x0 = 0, the crossings are 0.47 and 98.53, so lo is 2 and hi is 97.
  int lo = static_cast<int>(std::ceil(std::min(xa, xb))) + 1 - in.x0;
  int hi = static_cast<int>(std::floor(std::max(xa, xb))) - 1 - in.x0;  // inclusive
  lo = std::max(lo, 0), hi = std::min(hi, count - 1);
  // Also catches an empty run, where hi falls below lo because the row misses the whole part.
  if (hi - lo + 1 < 4) return false;
  // Draws the half-open range [from, to) with the full formula and blends it over the target, 4
  // bytes a pixel. Only u, v and px are recomputed; the colour and derivatives in f stay those of
  // in.first.
  auto edgePixels = [&](int from, int to) {
    for (int i = from; i < to; ++i) {
      const float x = static_cast<float>(in.x0 + i);
      f.u = in.first.u + in.du * x;
      f.v = in.first.v + in.dv * x;
      f.px = (x + 0.5f) * in.invWidth;
      engine::simd::AlphaOverArgb(CornerRadiusFragment(f, u), dst + 4 * i);
    }
  };
  // Only x0 moves. in.first belongs to column 0 and not to the row's start, so it must stay as it
  // is for u to come out right.
  engine::SpanIn mid = in;
  mid.x0 = in.x0 + lo;
  const engine::sampling::Level level = engine::sampling::LevelOf(s.image, in.level);
  // Runs before the edge pixels because it can still refuse. Had the edges been blended first,
  // whatever draws the declined row would blend them a second time.
  if (!engine::rows::TexColorOverWide(mid, hi - lo + 1, u, level, dst + 4 * lo)) return false;
  edgePixels(0, lo);
  edgePixels(hi + 1, count);
  return true;
}

// --- rounded rectangle
void BindCornerRadiusRectangle(const MaterialView& view, DrawUniforms& u) {
  static const int radius = Id("_CornerRadius"), smooth = Id("_CornerSmooth"), aspect = Id("_Aspect");
  BindBase(view, u);
  // The aspect must not be zero, since the fragment divides by it when it is below 1.
  u.vec[1] = {view.Float(radius, 0.1f), view.Float(smooth, 0), view.Float(aspect, 1), 0};
}
Color CornerRadiusRectangleFragment(const FragmentIn& in, const DrawUniforms& u) {
  const float aspect = u.vec[1].b;
  // One pixel measured along the shorter side, where the radius is measured.
  const float aa = PixelInUv(in) * (aspect >= 1.f ? 1.f : 1.f / aspect);
  return CornerRadiusRectangle(Base(in, u), in.u, in.v, aa, u.vec[1].r, u.vec[1].g, aspect);
}

// --- ring fill with round ends
void BindFillRoundCorner(const MaterialView& view, DrawUniforms& u) {
  static const int start = Id("_StartAmount"), fill = Id("_FillAmount"), centre = Id("_FillCenter"),
                   outer = Id("_OuterRadius"), inner = Id("_InnerRadius"), eps = Id("_EPS");
  BindBase(view, u);
  u.vec[1] = {view.Float(start, 0), view.Float(fill, 1), view.Float(outer, 0.98f), view.Float(inner, 0.98f)};
  SetF(u, 2, view.Float(eps, 0.02f));
  u.vec[3] = view.Vector(centre, kClear);
}
Color FillRoundCornerFragment(const FragmentIn& in, const DrawUniforms& u) {
  const Color& p = u.vec[1];
  // Keeps the soft edge at least two pixels wide on small rings. If a pixel is 0.02 in uv, the
  // width is 0.04 in place of the default 0.02; at 0.005 a pixel the default stands.
  return FillRoundCorner(Base(in, u), in.u, in.v, p.r, p.g, p.b, p.a, std::max(F(u, 2), 2.f * PixelInUv(in)));
}

// --- light texture sweep
void BindFlowLight(const MaterialView& view, DrawUniforms& u) {
  static const int tex = Id("_FlowLightTex"), mult = Id("_FlowLightMultiplier"), offset = Id("_OffsetX");
  BindBase(view, u);
  u.tex[1] = view.Texture(tex, kClear);
  SetF(u, 1, view.Float(mult, 1)), SetF(u, 2, view.Float(offset, 0));
}
Color FlowLightFragment(const FragmentIn& in, const DrawUniforms& u) {
  // A growing offset moves the light towards higher u: at offset 0.3, u = 0.5 reads the texture at
  // 0.2. Outside 0 to 1 the light is clear without sampling, so the texture is neither repeated
  // nor stretched from its border.
  const float lu = in.u - F(u, 2);
  const Color light = (lu < 0 || lu > 1) ? kClear : u.tex[1].Sample(lu, in.v);
  return FlowLight(Base(in, u), light, F(u, 1));
}

// --- procedural light bands
enum FlowKeyword { kLayer2, kBlendAdd };
void BindFlowLightProcedural(const MaterialView& view, DrawUniforms& u) {
  static const int tween = Id("_FlowLightTweenFactor"), color = Id("_FlowLightColor"),
                   rotate = Id("_FlowLightRotateOffset"), smooth = Id("_FlowLightSmooth"),
                   off1 = Id("_FlowLightOffsetX_1"), w1 = Id("_FlowLightWidth_1"), off2 = Id("_FlowLightOffsetX_2"),
                   w2 = Id("_FlowLightWidth_2"), kwLayer2 = Id("USE_LAYER2"), kwAdd = Id("USE_BLEND_ADD");
  BindBase(view, u);
  u.vec[1] = view.Vector(color, {1, 1, 1, 0.8f});
  u.vec[2] = {view.Float(tween, 0), view.Float(rotate, 0.5f), view.Float(smooth, 0.03f), 0};
  // Each band takes an offset and a width, the first in r and g and the second in b and a.
  u.vec[3] = {view.Float(off1, 0), view.Float(w1, 0.05f), view.Float(off2, 0), view.Float(w2, 0.05f)};
  Keyword(view, u, kwLayer2, kLayer2), Keyword(view, u, kwAdd, kBlendAdd);
}
Color FlowLightProceduralFragment(const FragmentIn& in, const DrawUniforms& u) {
  // Both bands are built every time; the kLayer2 flag passed along tells the formula whether the
  // second counts.
  const FlowBand b1{u.vec[3].r, u.vec[3].g}, b2{u.vec[3].b, u.vec[3].a};
  return FlowLightProcedural(Base(in, u), in.u, in.v, u.vec[2].r, u.vec[1], u.vec[2].g, u.vec[2].b, b1,
                             u.Keyword(kLayer2), b2, u.Keyword(kBlendAdd));
}

// --- frosted glass over the UI post-process image
void BindFrostedGlass(const MaterialView& view, DrawUniforms& u) {
  static const int post = Id("_UIPostprocessTex"), blur = Id("_BlurSize");
  BindBase(view, u);
  u.tex[1] = view.Texture(post, kWhite);
  SetF(u, 1, view.Float(blur, 3));
}
Color FrostedGlassFragment(const FragmentIn& in, const DrawUniforms& u) {
  const Color base = Base(in, u);
  const engine::Sampler& s = u.tex[1];
  // Without a post-process image the graphic is drawn plainly. This also comes before the
  // divisions by the image's size.
  if (!s.present()) return base;
  // The blur size is the gap between neighbouring taps in texels of the image, not the total
  // radius: 3 on an image 960 wide gives a step of 0.003125.
  const float du = F(u, 1) / static_cast<float>(s.image.width), dv = F(u, 1) / static_cast<float>(s.image.height);
  Color sum{0, 0, 0, 0};
  // kFrostTaps must be odd. The loops take 2h + 1 taps a side, which equals kFrostTaps only then;
  // with 4 they would add 25 samples and divide by 16.
  constexpr int h = kFrostTaps / 2;
  for (int j = -h; j <= h; ++j)
    for (int i = -h; i <= h; ++i)
      sum = sum + s.Sample(in.px + du * static_cast<float>(i), in.py + dv * static_cast<float>(j));
  const float k = 1.f / static_cast<float>(kFrostTaps * kFrostTaps);
  // The blurred image gives colour only. Alpha comes from the graphic, so its texture still cuts
  // out the shape of the glass.
  return {sum.r * k * base.r, sum.g * k * base.g, sum.b * k * base.b, base.a};
}

// The fragment over a row, pixel by pixel, with the attributes the rasteriser would give each pixel.
template <engine::FragmentFn F>
void PerPixelSpan(const engine::SpanIn& in, int count, const DrawUniforms& u, Color* out) {
  FragmentIn f = in.first;
  for (int i = 0; i < count; ++i) {
    // Attributes are worked out from the absolute column and not added up step by step, so
    // rounding errors don't build up along a long row.
    const float x = static_cast<float>(in.x0 + i);
    f.u = in.first.u + in.du * x;
    f.v = in.first.v + in.dv * x;
    f.px = (x + 0.5f) * in.invWidth;
    out[i] = F(f, u);
  }
}

// A fragment of the form Over(Base(in, u), in, u) over a row: the texture is read a row at a time (its level chosen
// once), then each pixel as PerPixelSpan gives it.
using OverBaseFn = Color (*)(Color picture, const FragmentIn& in, const DrawUniforms& u);
// Over must be what the registered fragment does after Base, or a row and a single pixel would
// differ.
template <OverBaseFn Over>
void BaseRowSpan(const engine::SpanIn& in, int count, const DrawUniforms& u, Color* out) {
  // Bounds the stack buffer whatever the row's length: 150 pixels are done as 64, 64 and 22.
  constexpr int kChunk = 64;
  alignas(Color) unsigned char storage[sizeof(Color) * kChunk];  // left unconstructed: written before read
  Color* const texels = reinterpret_cast<Color*>(storage);
  FragmentIn f = in.first;
  for (int done = 0; done < count; done += kChunk) {
    engine::SpanIn part = in;
    part.x0 = in.x0 + done;
    const int n = std::min(kChunk, count - done);
    engine::SampleSpan(u.tex[0], part, n, texels);
    for (int i = 0; i < n; ++i) {
      const float x = static_cast<float>(part.x0 + i);
      f.u = in.first.u + in.du * x;
      f.v = in.first.v + in.dv * x;
      f.px = (x + 0.5f) * in.invWidth;
      out[done + i] = Over(texels[i] * f.color * u.vec[0], f, u);
    }
  }
}

// The defaults give a program PerPixelSpan for its own fragment and no direct blending path. A
// name already present is left as it is, so the first registration wins.
template <engine::FragmentFn F>
void Register(const char* name, engine::BindFn bind, std::initializer_list<const char*> properties,
              engine::SpanBlendFn spanBlend = nullptr, engine::SpanFn span = PerPixelSpan<F>) {
  if (engine::ShaderRegistry::Contains(name)) return;
  engine::ShaderProgramDesc d;
  d.renderQueue = 3000;
  engine::ShaderPass pass;
  pass.blend = engine::BlendMode::AlphaOver;
  pass.fragment = F;
  pass.span = span;
  pass.spanBlend = spanBlend;
  d.passes.push_back(pass);
  d.bind = bind;
  // Common to all programs because BindBase reads them, so callers list just their extra
  // properties.
  d.properties = {"_MainTex", "_Color"};
  for (const char* p : properties) d.properties.emplace_back(p);
  engine::ShaderRegistry::Register(name, std::move(d));
}

}  // namespace
}  // namespace ui_fx

// The lists hold properties, not keywords: USE_OUTLINE, for one, is read by its bind function but
// not listed.
void RegisterUiEffectPrograms() {
  using namespace ui_fx;
  Register<HsvFragment>(kHsv, BindHsv, {"_H", "_S", "_V", "_ColorAddition"});
  Register<ColorReplacementFragment>(kColorReplacement, BindColorReplacement, {"_ColorReplacementTex"});
  Register<DiffuseOverlayFragment>(kDiffuseOverlay, BindDiffuseOverlay, {"_OverlayTex", "_CenterPos", "_Amount"});
  Register<ToColorFragment>(kToColor, BindToColor, {"_ToColor", "_ToColorAmount"});
  // Grey has no settings of its own, so BindBase serves as its bind function directly.
  Register<GrayFragment>(kGray, BindBase, {});
  Register<MaskFragment>(kMask, BindMask, {"_RectMask"});
  Register<ProgressMaskFragment>(kProgressMask, BindProgressMask, {"_StartValue", "_EndValue", "_Rect"});
  Register<FillAmountFragment>(kFillAmount, BindFillAmount, {"_StartAmount", "_FillAmount", "_FillCenter"});
  // The only program with both row functions. CornerRadiusSpanBlend takes the plain shape, while
  // BaseRowSpan also handles outline, mask, replacement and the hole.
  Register<CornerRadiusFragment>(
      kCornerRadius, BindCornerRadius,
      {"_TexSampleST", "_CornerRadius", "_CornerSmooth", "_InnerSize", "_OutlineSize", "_OutlineCornerRadius",
       "_OutlineColor", "_MaskColor", "_MaskAmount", "_MaskSmooth", "_ColorReplacementTex"},
      CornerRadiusSpanBlend, BaseRowSpan<CornerRadiusOver>);
  Register<CornerRadiusRectangleFragment>(kCornerRadiusRectangle, BindCornerRadiusRectangle,
                                          {"_CornerRadius", "_CornerSmooth", "_Aspect"});
  Register<FillRoundCornerFragment>(
      kFillAmountRoundCorner, BindFillRoundCorner,
      {"_StartAmount", "_FillAmount", "_FillCenter", "_OuterRadius", "_InnerRadius", "_EPS"});
  Register<FlowLightFragment>(kFlowLight, BindFlowLight, {"_FlowLightTex", "_FlowLightMultiplier", "_OffsetX"});
  Register<FlowLightProceduralFragment>(
      kFlowLightProcedural, BindFlowLightProcedural,
      {"_FlowLightTweenFactor", "_FlowLightColor", "_FlowLightRotateOffset", "_FlowLightSmooth", "_FlowLightOffsetX_1",
       "_FlowLightWidth_1", "_FlowLightOffsetX_2", "_FlowLightWidth_2"});
  Register<FrostedGlassFragment>(kFrostedGlass, BindFrostedGlass, {"_UIPostprocessTex", "_BlurSize"});
}
