#pragma once

#include <optional>
#include <string>

#include "engine/canvas/graphic.h"
#include "engine/canvas/layout_element.h"
#include "engine/canvas/text_generator.h"

namespace engine {

// A label: FreeType glyphs from the glyph atlas laid out in the rect (see TextGenerator). Glyphs raster at the
// canvas's scale factor so they stay sharp at any window size. Rich text is on by default.
class Text : public Graphic, public ILayoutElement {
 public:
  const std::string& text() const { return text_; }
  void set_text(std::string t);
  const FontPtr& font() const { return settings_.font; }
  void set_font(FontPtr f);
  int font_size() const { return settings_.font_size; }
  void set_font_size(int s);
  FontStyle font_style() const { return settings_.style; }
  void set_font_style(FontStyle s);
  float line_spacing() const { return settings_.line_spacing; }
  void set_line_spacing(float v);
  bool rich_text() const { return settings_.rich_text; }
  void set_rich_text(bool v);
  TextAnchor alignment() const { return settings_.alignment; }
  void set_alignment(TextAnchor a);
  HorizontalWrapMode horizontal_overflow() const { return settings_.horizontal; }
  void set_horizontal_overflow(HorizontalWrapMode m);
  VerticalWrapMode vertical_overflow() const { return settings_.vertical; }
  void set_vertical_overflow(VerticalWrapMode m);
  bool best_fit() const { return settings_.best_fit; }
  void set_best_fit(bool v);
  int min_size() const { return settings_.min_size; }
  int max_size() const { return settings_.max_size; }
  void set_best_fit_sizes(int min_size, int max_size);

  // The layout of the current text in the current rect (rebuilt when anything changed).
  const TextLayout& layout();
  // The link id under a local point, if any.
  std::optional<std::string> find_link(Vector2 local_point);

  std::shared_ptr<Texture> main_texture() const override;
  float min_width() const override { return 0.f; }
  float preferred_width() const override;
  float min_height() const override { return 0.f; }
  float preferred_height() const override;

 protected:
  void on_populate_mesh(UiMesh& mesh) override;
  bool mesh_stale() override;

 private:
  TextSettings current_settings() const;
  void changed();

  std::string text_;
  TextSettings settings_;
  TextLayout layout_;
  bool layout_dirty_ = true;
  TextSettings layout_settings_;
  std::uint32_t layout_generation_ = 0;
};

}  // namespace engine
