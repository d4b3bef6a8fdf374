/*
 * Caches the laid-out form of a label and turns it into mesh quads. Setters only mark the layout
 * dirty; the work happens in layout(), which mesh building and link lookup both call. Inputs that
 * change without a setter here, such as the rect, colour, canvas scale and glyph atlas, are caught
 * by comparing against what the cached layout was built from.
 */
#include "engine/canvas/text.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/glyph_atlas.h"

namespace engine {

namespace {
// A new TextSettings field that current_settings fills in from outside must be compared here too,
// or a change to it would leave the old layout in use.
bool SameLayoutInputs(const TextSettings& a, const TextSettings& b) {
  return a.font == b.font && a.font_size == b.font_size && a.style == b.style && a.line_spacing == b.line_spacing &&
         a.rich_text == b.rich_text && a.alignment == b.alignment && a.horizontal == b.horizontal &&
         a.vertical == b.vertical && a.best_fit == b.best_fit && a.min_size == b.min_size && a.max_size == b.max_size &&
         a.color == b.color && a.scale_factor == b.scale_factor && a.rect == b.rect;
}
}  // namespace

void Text::changed() {
  layout_dirty_ = true;
  set_vertices_dirty();
}

void Text::set_text(std::string t) {
  // Setting the same text again keeps the cached layout.
  if (t == text_) return;
  text_ = std::move(t);
  changed();
}
void Text::set_font(FontPtr f) {
  settings_.font = std::move(f);
  changed();
}
void Text::set_font_size(int s) {
  settings_.font_size = s;
  changed();
}
void Text::set_font_style(FontStyle s) {
  settings_.style = s;
  changed();
}
void Text::set_line_spacing(float v) {
  settings_.line_spacing = v;
  changed();
}
void Text::set_rich_text(bool v) {
  settings_.rich_text = v;
  changed();
}
void Text::set_alignment(TextAnchor a) {
  settings_.alignment = a;
  changed();
}
void Text::set_horizontal_overflow(HorizontalWrapMode m) {
  settings_.horizontal = m;
  changed();
}
void Text::set_vertical_overflow(VerticalWrapMode m) {
  settings_.vertical = m;
  changed();
}
void Text::set_best_fit(bool v) {
  settings_.best_fit = v;
  changed();
}
void Text::set_best_fit_sizes(int min_size, int max_size) {
  settings_.min_size = min_size;
  settings_.max_size = max_size;
  changed();
}

TextSettings Text::current_settings() const {
  TextSettings s = settings_;
  // The fallback goes into the copy only, so font() still reports that none was set.
  if (!s.font) s.font = Font::Default();
  s.color = color();
  s.rect = rect_transform()->rect();
  const Canvas* c = canvas();
  s.scale_factor = c ? c->scale_factor() : 1.f;
  return s;
}

const TextLayout& Text::layout() {
  const TextSettings s = current_settings();
  if (layout_dirty_ || !SameLayoutInputs(s, layout_settings_) ||
      layout_generation_ != GlyphAtlas::instance().generation()) {
    layout_ = TextGenerator::Generate(text_, s);
    layout_settings_ = s;
    layout_dirty_ = false;
    // Read after generating, because generating can itself start the atlas over; an earlier value
    // would make this new layout look stale on the next call.
    layout_generation_ = GlyphAtlas::instance().generation();
  }
  return layout_;
}

std::optional<std::string> Text::find_link(Vector2 p) {
  const TextLayout& l = layout();
  for (const TextLinkBox& b : l.link_boxes) {
    // The right and top edges are exclusive, so a point on the border of two adjoining boxes
    // matches just one.
    if (p.x >= b.box.x && p.x < b.box.xMax() && p.y >= b.box.y && p.y < b.box.yMax()) {
      if (b.link >= 0 && static_cast<size_t>(b.link) < l.links.size()) return l.links[static_cast<size_t>(b.link)];
    }
  }
  return std::nullopt;
}

std::shared_ptr<Texture> Text::main_texture() const { return GlyphAtlas::instance().texture(); }

bool Text::mesh_stale() {
  // The same three tests as in layout(), without rebuilding; on_populate_mesh does that. Quads
  // hold atlas coordinates, so a new atlas generation makes them stale even if the text is
  // unchanged.
  return layout_dirty_ || layout_generation_ != GlyphAtlas::instance().generation() ||
         !SameLayoutInputs(current_settings(), layout_settings_);
}

// Measured afresh rather than taken from the cached layout, whose lines may be wrapped or
// truncated to the current rect.
float Text::preferred_width() const { return TextGenerator::PreferredWidth(text_, current_settings()); }
float Text::preferred_height() const { return TextGenerator::PreferredHeight(text_, current_settings()); }

void Text::on_populate_mesh(UiMesh& mesh) {
  const TextLayout& l = layout();
  for (const TextQuad& q : l.quads) mesh.add_rect(q.x0, q.y0, q.x1, q.y1, q.u0, q.v0, q.u1, q.v1, q.color);
}

}  // namespace engine
