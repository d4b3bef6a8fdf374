/*
 * Composes the picture's pixels on the CPU: paint over white paper, the highlight pattern on what
 * is still unpainted, the lines on top. Bind functions move material properties into DrawUniforms
 * slots. The pixel fragments and ComposeRow both read those slots and end in the same Compose, so
 * the two routes have to stay in step. The static programs stop at paint and lines, while the live
 * one adds the mask, the fill tween and the highlight.
 */
#include "paint/view/PaintPicturePrograms.h"

#include <algorithm>

#include "engine/render/material_view.h"
#include "engine/render/sample_span.h"
#include "engine/render/shader.h"

namespace paint_programs {
namespace {

using engine::Color;
using engine::DrawUniforms;
using engine::FragmentIn;
using engine::MaterialView;
using engine::Shader;

// Slot numbers shared by the bind functions, the fragments and ComposeRow. The enumerators of
// KeywordBit are bit positions, not masks, so they are shifted when set.
enum TexSlot { kColorTex, kLineTex, kOriginalTex, kMaskTex, kTweenTex, kPatternTex };
enum VecSlot { kLineColor, kTint, kBlink };
enum KeywordBit { kModeOriginal, kModeCustom, kUseOriginalPic, kPaintTween };

struct Ids {
  int colorTex = Shader::PropertyToID(paint_material::kColorTex);
  int lineTex = Shader::PropertyToID(paint_material::kLineTex);
  int originalTex = Shader::PropertyToID(paint_material::kOriginalColorTex);
  int maskTex = Shader::PropertyToID(paint_material::kSpecialMaskTex);
  int tweenTex = Shader::PropertyToID(paint_material::kTweenMask);
  int patternTex = Shader::PropertyToID(paint_material::kHighlightTexSample);
  int lineColor = Shader::PropertyToID(paint_material::kLineColor);
  int tint = Shader::PropertyToID(paint_material::kHighlightTintColor);
  int blink = Shader::PropertyToID(paint_material::kBlinkFactor);
  int modeOriginal = Shader::PropertyToID(paint_material::kModeOriginal);
  int modeCustom = Shader::PropertyToID(paint_material::kModeCustom);
  int useOriginalPic = Shader::PropertyToID(paint_material::kUseOriginalPicColor);
  int paintTween = Shader::PropertyToID(paint_material::kPaintTween);
};

const Ids& PropertyIds() {
  static const Ids ids;
  return ids;
}

constexpr Color kZero{0, 0, 0, 0};
constexpr Color kOne{1, 1, 1, 1};

void BindCommon(const MaterialView& view, DrawUniforms& u) {
  const Ids& id = PropertyIds();
  // An unset colour texture gives zero alpha and so bare paper, and an unset line texture gives no
  // lines.
  u.tex[kColorTex] = view.Texture(id.colorTex, kZero);
  u.tex[kLineTex] = view.Texture(id.lineTex, kZero);
  u.tex[kOriginalTex] = view.Texture(id.originalTex, kOne);
  u.vec[kLineColor] = view.Vector(id.lineColor, {0, 0, 0, 1});
  // Clears earlier bits before new ones are added. BindLive therefore calls BindCommon first; the
  // other way round, its tween bit would be lost.
  u.keywords = 0;
  if (view.Keyword(id.modeOriginal)) u.keywords |= 1u << kModeOriginal;
  if (view.Keyword(id.modeCustom)) u.keywords |= 1u << kModeCustom;
  if (view.Keyword(id.useOriginalPic)) u.keywords |= 1u << kUseOriginalPic;
}

void BindLive(const MaterialView& view, DrawUniforms& u) {
  BindCommon(view, u);
  const Ids& id = PropertyIds();
  u.tex[kMaskTex] = view.Texture(id.maskTex, kZero);
  // White stands for a finished fill, so with no tween texture nothing is hidden.
  u.tex[kTweenTex] = view.Texture(id.tweenTex, kOne);
  u.tex[kPatternTex] = view.Texture(id.patternTex, kOne);
  u.vec[kTint] = view.Vector(id.tint, kOne);
  u.vec[kBlink] = {view.Float(id.blink, 1.0f), 0, 0, 0};
  if (view.Keyword(id.paintTween)) u.keywords |= 1u << kPaintTween;
}

Color SampleAt(const engine::Sampler& s, const FragmentIn& in) {
  // Passes the coordinate's change per pixel along, from which a sampler can choose its mip level.
  return s.Sample(in.u, in.v, in.dudx, in.dvdx, in.dudy, in.dvdy);
}

ComposeInputs CommonInputs(const FragmentIn& in, const DrawUniforms& u) {
  ComposeInputs c;
  c.P = SampleAt(u.tex[kColorTex], in);
  c.L = SampleAt(u.tex[kLineTex], in);
  c.useOriginalPicColor = u.Keyword(kUseOriginalPic);
  // Sampled only when needed; Compose reads O under the same condition.
  if (c.useOriginalPicColor) c.O = SampleAt(u.tex[kOriginalTex], in);
  c.lineColor = u.vec[kLineColor];
  c.lineCustom = u.Keyword(kModeCustom);
  c.lineOriginal = u.Keyword(kModeOriginal);
  return c;
}

Color StaticFragment(const FragmentIn& in, const DrawUniforms& u) { return Compose(CommonInputs(in, u)); }

Color LiveFragment(const FragmentIn& in, const DrawUniforms& u) {
  ComposeInputs c = CommonInputs(in, u);
  c.live = true;
  c.M = SampleAt(u.tex[kMaskTex], in);
  c.paintTween = u.Keyword(kPaintTween);
  if (c.paintTween) c.T = SampleAt(u.tex[kTweenTex], in);
  // Outside the highlighted rooms the pattern has no weight in Compose, so the sampling is
  // skipped.
  if (c.M.r > 0) {
    const engine::Sampler& s = u.tex[kPatternTex];
    c.S = s.Sample(in.u, in.v, in.dudx, in.dvdx, in.dudy, in.dvdy);
  }
  c.tint = u.vec[kTint];
  c.blink = u.vec[kBlink].r;
  return Compose(c);
}

// The row form of both fragments: every texture sampled a row at a time (the level chosen once per row), then the
// same Compose per pixel, so the same colours as the fragments.
constexpr int kRowChunk = 64;

// Works through the row in pieces of at most kRowChunk pixels, which lets the sample buffers have
// a fixed size on the stack. kLive is settled at compile time, so the static form carries no
// highlight or tween code.
template <bool kLive>
void ComposeRow(const engine::SpanIn& whole, int count, const DrawUniforms& u, Color* out) {
  // Left unconstructed: every slot read is written first, and clearing six rows per chunk would cost as much as
  // a texture's sampling.
  alignas(Color) unsigned char storage[6][sizeof(Color) * kRowChunk];
  Color* const P = reinterpret_cast<Color*>(storage[0]);
  Color* const L = reinterpret_cast<Color*>(storage[1]);
  Color* const O = reinterpret_cast<Color*>(storage[2]);
  Color* const M = reinterpret_cast<Color*>(storage[3]);
  Color* const T = reinterpret_cast<Color*>(storage[4]);
  Color* const S = reinterpret_cast<Color*>(storage[5]);
  ComposeInputs c;
  // What stays the same along the row is set once here; the inner loop changes only the sampled
  // colours.
  c.useOriginalPicColor = u.Keyword(kUseOriginalPic);
  c.lineColor = u.vec[kLineColor];
  c.lineCustom = u.Keyword(kModeCustom);
  c.lineOriginal = u.Keyword(kModeOriginal);
  c.live = kLive;
  if constexpr (kLive) {
    c.paintTween = u.Keyword(kPaintTween);
    c.tint = u.vec[kTint];
    c.blink = u.vec[kBlink].r;
  }
  // A row of 150 pixels is done as 64, 64 and 22.
  for (int done = 0; done < count; done += kRowChunk) {
    engine::SpanIn in = whole;
    // Only the start moves, so sampling continues where the previous piece ended.
    in.x0 = whole.x0 + done;
    const int n = std::min(kRowChunk, count - done);
    engine::SampleSpan(u.tex[kColorTex], in, n, P);
    engine::SampleSpan(u.tex[kLineTex], in, n, L);
    // O is filled under the same condition that guards its read below. Changing one without the
    // other would read unwritten memory.
    if (c.useOriginalPicColor) engine::SampleSpan(u.tex[kOriginalTex], in, n, O);
    bool highlighted = false;
    if constexpr (kLive) {
      engine::SampleSpan(u.tex[kMaskTex], in, n, M);
      if (c.paintTween) engine::SampleSpan(u.tex[kTweenTex], in, n, T);
      // Stops at the first highlighted pixel. One is enough to sample the pattern for the whole
      // piece, and a piece with none saves that work.
      for (int i = 0; i < n && !highlighted; ++i) highlighted = M[i].r > 0;
      if (highlighted) engine::SampleSpan(u.tex[kPatternTex], in, n, S);
    }
    for (int i = 0; i < n; ++i) {
      c.P = P[i];
      c.L = L[i];
      if (c.useOriginalPicColor) c.O = O[i];
      if constexpr (kLive) {
        c.M = M[i];
        if (c.paintTween) c.T = T[i];
        // S holds values only if some pixel of the piece is highlighted, which this test implies.
        // Elsewhere white serves as a filler with no effect, because the highlight weight is zero.
        c.S = M[i].r > 0 ? S[i] : Color{1, 1, 1, 1};
      }
      out[done + i] = Compose(c);
    }
  }
}

// The three functions must belong together: the bind has to fill each slot that the fragment and
// the span read. The live flag only extends the property list.
engine::ShaderProgramDesc Program(engine::BindFn bind, engine::FragmentFn fragment, engine::SpanFn span, bool live) {
  engine::ShaderProgramDesc d;
  d.renderQueue = 2000;
  engine::ShaderPass pass;
  pass.blend = engine::BlendMode::Replace;
  pass.fragment = fragment;
  pass.span = span;
  d.passes.push_back(pass);
  d.bind = bind;
  d.properties = {paint_material::kColorTex, paint_material::kLineTex, paint_material::kOriginalColorTex,
                  paint_material::kLineColor};
  if (live) {
    for (const char* p :
         {paint_material::kSpecialMaskTex, paint_material::kTweenMask, paint_material::kHighlightTexSample,
          paint_material::kHighlightTintColor, paint_material::kBlinkFactor}) {
      d.properties.emplace_back(p);
    }
  }
  return d;
}

// The weight is not clamped, so a t above 1 would overshoot b.
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

Color Compose(const ComposeInputs& in) {
  float hide = 0;
  if (in.live && in.paintTween) {
    // Green, blue and alpha each carry a fill of their own. The mask says which rooms belong to it
    // and the tween how far it has come: M.g = 1 with T.g = 0.25 hides 0.75 of the paint. The
    // largest value wins where channels overlap.
    hide = std::max({in.M.g * (1 - in.T.g), in.M.b * (1 - in.T.b), in.M.a * (1 - in.T.a)});
  }
  const float cover = in.P.a * (1 - hide);
  const Color fill = in.useOriginalPicColor ? in.O : in.P;
  // Paint is laid over white: with cover 0.25 and fill.r 0.2, red becomes 1 - 0.8 x 0.25 = 0.8.
  Color base{Lerp(1, fill.r, cover), Lerp(1, fill.g, cover), Lerp(1, fill.b, cover), 1};
  if (in.live) {
    // The highlight gives way as paint covers the pixel. With M.r 1, cover 0.25 and blink 1, k is
    // 0.75; a pattern alpha of 0.6 and a tint alpha of 0.5 then give t = 0.225.
    const float k = in.M.r * (1 - cover) * in.blink;
    const float t = k * in.S.a * in.tint.a;
    base = {Lerp(base.r, in.S.r * in.tint.r, t), Lerp(base.g, in.S.g * in.tint.g, t),
            Lerp(base.b, in.S.b * in.tint.b, t), 1};
  }
  // Custom takes precedence over original, and with neither keyword the lines are black.
  const Color lc = in.lineCustom ? in.lineColor : in.lineOriginal ? in.L : Color{0, 0, 0, 1};
  // Blended last so that the lines stay visible over both paint and highlight; the result is
  // opaque.
  return {Lerp(base.r, lc.r, in.L.a), Lerp(base.g, lc.g, in.L.a), Lerp(base.b, lc.b, in.L.a), 1};
}

}  // namespace paint_programs

void RegisterPaintPicturePrograms() {
  using namespace paint_programs;
  // Both names get the same static program, so a saved picture and a played-back one are composed
  // alike.
  for (const char* name : {kPaintTexSave, kPicPlaybackRenderer}) {
    if (!engine::ShaderRegistry::Contains(name))
      engine::ShaderRegistry::Register(name, Program(BindCommon, StaticFragment, ComposeRow<false>, false));
  }
  // The live program needs BindLive, since the static bind leaves the mask, tween and pattern
  // slots unset.
  if (!engine::ShaderRegistry::Contains(kPaintPicture)) {
    engine::ShaderRegistry::Register(kPaintPicture, Program(BindLive, LiveFragment, ComposeRow<true>, true));
  }
}
