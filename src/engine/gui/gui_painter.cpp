/*
 * Turns a list of GUI draw commands into triangles and rasterises them over the target, and
 * separately reports which characters of a text the default font cannot show. Commands collect in
 * two batches, one for flat-coloured quads and one for glyph quads, because each needs its own
 * shader pass. Adding to one batch first draws the other, so at most one holds triangles at a time
 * and the painting order of the commands survives the batching.
 */
#include "engine/gui/gui_painter.h"

#include <algorithm>

#include "engine/canvas/font.h"
#include "engine/canvas/glyph_atlas.h"
#include "engine/render/rasterizer.h"
#include "engine/render/render_target.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

Color SolidFragment(const FragmentIn& in, const DrawUniforms&) { return in.color; }
void SolidSpan(const SpanIn& in, int count, const DrawUniforms&, Color* out) {
  // One colour can fill the whole span because EmitQuad gives all the vertices of a quad the same
  // colour.
  std::fill(out, out + count, in.first.color);
}
const ShaderPass& SolidPass() {
  static const ShaderPass pass{BlendMode::AlphaOver, nullptr, SolidFragment, SolidSpan};
  return pass;
}

// Axis-aligned quad in screen pixels (top-left origin) with its uv box, clipped to `clip`, as two triangles in clip
// space of a target h pixels high.
void EmitQuad(std::vector<RasterVertex>& out, GuiRect r, float u0, float v0, float u1, float v1, const GuiRect& clip,
              const Color& c, int w, int h) {
  const float x0 = std::max(r.x, clip.x), x1 = std::min(r.xMax(), clip.xMax());
  const float y0 = std::max(r.y, clip.y), y1 = std::min(r.yMax(), clip.yMax());
  // Also keeps the divisions by r.width and r.height below away from zero.
  if (x1 <= x0 || y1 <= y0 || r.width <= 0 || r.height <= 0) return;
  // uv follows the clipped edges linearly (v0 belongs to the top edge).
  auto u_at = [&](float x) { return u0 + (u1 - u0) * (x - r.x) / r.width; };
  // With r.y = 10, a height of 20 and a clip starting at 15, the top vertices get v a quarter of
  // the way from v0 to v1, so a cut glyph is cropped, not squeezed.
  auto v_at = [&](float y) { return v0 + (v1 - v0) * (y - r.y) / r.height; };
  auto vert = [&](float x, float y) {
    RasterVertex v;
    v.x = x / static_cast<float>(w) * 2.f - 1.f;
    // Flips y: in a target 100 high, y = 0 becomes 1 and y = 100 becomes -1.
    v.y = (static_cast<float>(h) - y) / static_cast<float>(h) * 2.f - 1.f;
    v.u = u_at(x);
    v.v = v_at(y);
    v.color = c;
    return v;
  };
  const RasterVertex a = vert(x0, y0), b = vert(x1, y0), cc = vert(x1, y1), d = vert(x0, y1);
  out.insert(out.end(), {a, b, cc, a, cc, d});
}

void DrawSolid(RenderTarget& target, std::vector<RasterVertex>& tris) {
  if (tris.empty()) return;
  DrawUniforms u;
  Rasterizer::DrawTriangles(target, {0, 0, target.width(), target.height()}, tris, SolidPass(), u);
  tris.clear();
}

void DrawGlyphs(RenderTarget& target, std::vector<RasterVertex>& tris) {
  if (tris.empty()) return;
  const Shader* shader = Shader::Find("UI/Default");
  if (!shader) {
    // Without the shader the batch is dropped, so these quads don't pile up for the next flush.
    tris.clear();
    return;
  }
  // The upload comes after EmitText has laid out the batch and before the draw samples the atlas
  // texture.
  GlyphAtlas::instance().upload();
  DrawUniforms u;
  u.vec[0] = Color::White();
  u.tex[0].image = GlyphAtlas::instance().texture()->deviceImage();
  for (int p = 0; p < shader->passCount(); ++p)
    Rasterizer::DrawTriangles(target, {0, 0, target.width(), target.height()}, tris, shader->pass(p), u);
  tris.clear();
}

void EmitText(std::vector<RasterVertex>& out, const GuiDrawCommand& cmd, int w, int h) {
  TextSettings s;
  s.font = Font::Default();
  s.font_size = cmd.fontSize;
  s.scale_factor = cmd.scale;
  s.alignment = cmd.alignment;
  s.horizontal = cmd.wrap ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow;
  s.vertical = VerticalWrapMode::Overflow;
  s.rich_text = false;
  s.color = cmd.color;
  const float k = cmd.scale > 0 ? cmd.scale : 1.f;
  // Layout runs in unscaled units and the quads are multiplied by k afterwards: a 200 pixel wide
  // rect at scale 2 wraps at 100 units.
  s.rect = Rect{0, 0, cmd.rect.width / k, cmd.rect.height / k};
  const TextLayout layout = TextGenerator::Generate(cmd.text, s);
  const Color c = cmd.color;
  for (const TextQuad& q : layout.quads) {
    // Layout units are y-up inside the rect; the GUI is y-down.
    const GuiRect quad{cmd.rect.x + q.x0 * k, cmd.rect.y + (s.rect.height - q.y1) * k, (q.x1 - q.x0) * k,
                       (q.y1 - q.y0) * k};
    // q.y1 is the glyph's upper edge in y-up units, so its q.v1 goes first, where EmitQuad expects
    // the top.
    EmitQuad(out, quad, q.u0, q.v1, q.u1, q.v0, cmd.clip, c, w, h);
  }
}

}  // namespace

void PaintGuiCommands(const std::vector<GuiDrawCommand>& commands, RenderTarget& target) {
  const int w = target.width(), h = target.height();
  if (w <= 0 || h <= 0) return;
  std::vector<RasterVertex> solid, glyphs;
  // Runs of one kind share a draw; order between kinds is kept.
  for (const GuiDrawCommand& cmd : commands) {
    switch (cmd.kind) {
      case GuiDrawCommand::Kind::Fill:
        DrawGlyphs(target, glyphs);
        EmitQuad(solid, cmd.rect, 0, 0, 0, 0, cmd.clip, cmd.color, w, h);
        break;
      case GuiDrawCommand::Kind::Frame: {
        DrawGlyphs(target, glyphs);
        const GuiRect r = cmd.rect;
        // The four one-pixel strips lie inside the rect, hence the - 1 on the bottom and right
        // edges.
        EmitQuad(solid, {r.x, r.y, r.width, 1}, 0, 0, 0, 0, cmd.clip, cmd.color, w, h);
        EmitQuad(solid, {r.x, r.yMax() - 1, r.width, 1}, 0, 0, 0, 0, cmd.clip, cmd.color, w, h);
        EmitQuad(solid, {r.x, r.y, 1, r.height}, 0, 0, 0, 0, cmd.clip, cmd.color, w, h);
        EmitQuad(solid, {r.xMax() - 1, r.y, 1, r.height}, 0, 0, 0, 0, cmd.clip, cmd.color, w, h);
        break;
      }
      case GuiDrawCommand::Kind::Text:
        DrawSolid(target, solid);
        EmitText(glyphs, cmd, w, h);
        break;
    }
  }
  // At most one batch is still filled here, so the order of these two calls doesn't affect the
  // picture.
  DrawSolid(target, solid);
  DrawGlyphs(target, glyphs);
}

// Decodes UTF-8 by hand: the bytes C3 A9 give 3 << 6 | 0x29 = U+00E9. A character missing twice is
// listed twice, and without a default font the result is empty.
std::u32string MissingGlyphs(std::string_view text) {
  std::u32string missing;
  FontPtr font = Font::Default();
  if (!font) return missing;
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    char32_t cp = 0;
    int extra = 0;
    if (c < 0x80) cp = c;
    else if ((c >> 5) == 0x6) cp = c & 0x1F, extra = 1;
    else if ((c >> 4) == 0xE) cp = c & 0x0F, extra = 2;
    else cp = c & 0x07, extra = 3;
    // The size check stops a sequence cut off at the end of the text from reading past it.
    for (int k = 1; k <= extra && i + static_cast<size_t>(k) < text.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + static_cast<size_t>(k)]) & 0x3F);
    i += static_cast<size_t>(extra) + 1;
    if (cp == U' ' || cp == U'\n' || cp == U'\t') continue;
    if (font->resolve(cp, FontStyle::Normal).glyph == 0) missing.push_back(cp);
  }
  return missing;
}

}  // namespace engine
