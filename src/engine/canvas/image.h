#pragma once

#include "engine/canvas/graphic.h"
#include "engine/canvas/layout_element.h"
#include "engine/canvas/sprite.h"

namespace engine {

// A sprite (none = white) drawn simple, sliced or filled.
//   Simple: the whole rect (with preserve_aspect, the largest rect of the sprite's ratio inside, centred on the pivot).
//   Sliced: nine parts; borders are sprite pixels x 100 / pixels-per-unit, shrunk in proportion when the rect is too
//     small for them; the centre only with fill_center.
//   Filled: horizontal, vertical or radial (90, 180, 360 degrees) from an origin, clockwise or not; the amount is
//     clamped to 0..1 and 0 draws nothing.
// Native size = sprite pixels x 100 / pixels-per-unit. A hit with alpha_hit_test_minimum_threshold > 0 also needs the
// sprite's alpha at the point to reach it (0 = the whole rect).
class Image : public Graphic, public ILayoutElement {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  // Origins: Horizontal Left 0 / Right 1; Vertical Bottom 0 / Top 1; Radial90 corners BottomLeft 0, TopLeft 1,
  // TopRight 2, BottomRight 3; Radial180 edges Bottom 0, Left 1, Top 2, Right 3; Radial360 Bottom 0, Right 1, Top 2,
  // Left 3.
  const SpritePtr& sprite() const { return sprite_; }
  void set_sprite(SpritePtr s);
  Type type() const { return type_; }
  void set_type(Type t);
  bool preserve_aspect() const { return preserve_aspect_; }
  void set_preserve_aspect(bool v);
  bool fill_center() const { return fill_center_; }
  void set_fill_center(bool v);
  FillMethod fill_method() const { return fill_method_; }
  void set_fill_method(FillMethod m);
  int fill_origin() const { return fill_origin_; }
  void set_fill_origin(int o);
  float fill_amount() const { return fill_amount_; }
  void set_fill_amount(float a);  // clamped to 0..1
  bool fill_clockwise() const { return fill_clockwise_; }
  void set_fill_clockwise(bool v);
  float alpha_hit_test_minimum_threshold = 0.f;

  std::shared_ptr<Texture> main_texture() const override;
  void set_native_size() override;
  bool is_raycast_location_valid(Vector2 local_point) const override;

  float min_width() const override;
  float preferred_width() const override;
  float min_height() const override;
  float preferred_height() const override;
  float flexible_width() const override { return -1.f; }
  float flexible_height() const override { return -1.f; }

 protected:
  void on_populate_mesh(UiMesh& mesh) override;

 private:
  float pixels_to_units() const;
  void simple(UiMesh& mesh, const Rect& r, Vector4 uv, Color32 c) const;
  void sliced(UiMesh& mesh, const Rect& r, Vector4 uv, Color32 c) const;
  void filled(UiMesh& mesh, const Rect& r, Vector4 uv, Color32 c) const;

  SpritePtr sprite_;
  Type type_ = Type::Simple;
  bool preserve_aspect_ = false;
  bool fill_center_ = true;
  FillMethod fill_method_ = FillMethod::Radial360;
  int fill_origin_ = 0;
  float fill_amount_ = 1.f;
  bool fill_clockwise_ = true;
};

}  // namespace engine
