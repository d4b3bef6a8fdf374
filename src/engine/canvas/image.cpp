/*
 * Builds an image's quads or triangle fan from its rect, sprite and fill settings. The setters
 * mark the graphic dirty, and on_populate_mesh() later picks simple(), sliced() or filled(), each
 * mapping the sprite's uv box (x, y = lower left, z, w = upper right) onto local positions. Radial
 * fills reduce to a centre, a start angle and a signed sweep, which Sector() cuts against the
 * rect. Layout sizes and the native size share the pixels_to_units() scale with the sliced
 * borders, so they agree with what is drawn.
 */
#include "engine/canvas/image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

void Image::set_sprite(SpritePtr s) {
  sprite_ = std::move(s);
  set_all_dirty();
}
void Image::set_type(Type t) {
  type_ = t;
  set_vertices_dirty();
}
void Image::set_preserve_aspect(bool v) {
  preserve_aspect_ = v;
  set_vertices_dirty();
}
void Image::set_fill_center(bool v) {
  fill_center_ = v;
  set_vertices_dirty();
}
void Image::set_fill_method(FillMethod m) {
  fill_method_ = m;
  set_vertices_dirty();
}
void Image::set_fill_origin(int o) {
  fill_origin_ = o;
  set_vertices_dirty();
}
void Image::set_fill_amount(float a) {
  // Clamped before the comparison, so going from 1 to 1.5 counts as no change and rebuilds
  // nothing.
  a = std::clamp(a, 0.f, 1.f);
  if (a == fill_amount_) return;
  fill_amount_ = a;
  set_vertices_dirty();
}
void Image::set_fill_clockwise(bool v) {
  fill_clockwise_ = v;
  set_vertices_dirty();
}

std::shared_ptr<Texture> Image::main_texture() const { return sprite_ ? sprite_->texture : nullptr; }

// Local units per sprite pixel: 200 pixels per unit gives 0.5, so a 64-pixel sprite is 32 units
// wide. Without a sprite it is 1.
float Image::pixels_to_units() const { return sprite_ ? 100.f / sprite_->pixels_per_unit : 1.f; }

void Image::set_native_size() {
  if (!sprite_) return;
  const float k = pixels_to_units();
  RectTransform* rt = rect_transform();
  // With the anchors pulled together the size delta alone gives the size, whatever the parent's
  // size.
  rt->set_anchor_max(rt->anchor_min());
  rt->set_size_delta({sprite_->rect.width * k, sprite_->rect.height * k});
}

float Image::min_width() const {
  // Only the borders of a sliced image resist shrinking; the other types may go down to 0. Border
  // x and z are left and right, y and w bottom and top.
  if (!sprite_ || type_ != Type::Sliced) return 0.f;
  return (sprite_->border.x + sprite_->border.z) * pixels_to_units();
}
float Image::min_height() const {
  if (!sprite_ || type_ != Type::Sliced) return 0.f;
  return (sprite_->border.y + sprite_->border.w) * pixels_to_units();
}
float Image::preferred_width() const {
  if (!sprite_) return 0.f;
  if (type_ == Type::Sliced) return min_width();
  return sprite_->rect.width * pixels_to_units();
}
float Image::preferred_height() const {
  if (!sprite_) return 0.f;
  if (type_ == Type::Sliced) return min_height();
  return sprite_->rect.height * pixels_to_units();
}

bool Image::is_raycast_location_valid(Vector2 p) const {
  if (alpha_hit_test_minimum_threshold <= 0.f) return true;
  // Without texels to read the threshold can't be tested, so the whole rect takes the hit.
  if (!sprite_ || !sprite_->texture || !sprite_->texture->isReadable()) return true;
  const Rect r = rect_transform()->rect();
  if (r.width <= 0.f || r.height <= 0.f) return false;
  // The point's fraction across the rect picks the texel: halfway across a sprite that starts at
  // texel 64 and is 32 wide reads x = 80.
  const float fx = (p.x - r.x) / r.width, fy = (p.y - r.y) / r.height;
  const int x = static_cast<int>(sprite_->rect.x + fx * sprite_->rect.width);
  const int y = static_cast<int>(sprite_->rect.y + fy * sprite_->rect.height);
  return sprite_->texture->GetPixel(x, y).a >= alpha_hit_test_minimum_threshold;
}

void Image::on_populate_mesh(UiMesh& mesh) {
  const Rect r = rect_transform()->rect();
  const Vector4 uv = sprite_ ? sprite_->uv() : Vector4{0, 0, 1, 1};
  const Color32 c = vertex_color();
  // A sliced sprite with no borders is drawn by simple(), and so follows preserve_aspect_ as well.
  if (type_ == Type::Sliced && sprite_ &&
      (sprite_->border.x + sprite_->border.y + sprite_->border.z + sprite_->border.w) > 0.f) {
    sliced(mesh, r, uv, c);
  } else if (type_ == Type::Filled) {
    filled(mesh, r, uv, c);
  } else {
    simple(mesh, r, uv, c);
  }
}

void Image::simple(UiMesh& mesh, const Rect& r0, Vector4 uv, Color32 c) const {
  Rect r = r0;
  if (preserve_aspect_ && sprite_ && sprite_->rect.width > 0 && sprite_->rect.height > 0 && r.width > 0 &&
      r.height > 0) {
    const float ratio = sprite_->rect.width / sprite_->rect.height;
    const Vector2 pivot = rect_transform()->pivot();
    // The rect is too wide for the sprite, so width is given up; otherwise height is. A 2:1 sprite
    // in a 100 x 100 rect becomes 50 high, and with pivot y 0.5 it moves up by 25.
    if (r.width / r.height > ratio) {
      const float w = r.height * ratio;
      r.x += (r.width - w) * pivot.x;
      r.width = w;
    } else {
      const float h = r.width / ratio;
      r.y += (r.height - h) * pivot.y;
      r.height = h;
    }
  }
  mesh.add_rect(r.x, r.y, r.xMax(), r.yMax(), uv.x, uv.y, uv.z, uv.w, c);
}

void Image::sliced(UiMesh& mesh, const Rect& r, Vector4 uv, Color32 c) const {
  const float k = pixels_to_units();
  float l = sprite_->border.x * k, b = sprite_->border.y * k, rr = sprite_->border.z * k, t = sprite_->border.w * k;
  // Too small for the borders: shrink them in proportion.
  if (l + rr > r.width && l + rr > 0.f) {
    // Two borders of 30 in a width of 40 scale by 40 / 60 to 20 each, which leaves the middle
    // column empty.
    const float s = r.width / (l + rr);
    l *= s;
    rr *= s;
  }
  if (b + t > r.height && b + t > 0.f) {
    const float s = r.height / (b + t);
    b *= s;
    t *= s;
  }
  const float tw = sprite_->texture ? static_cast<float>(sprite_->texture->width()) : 1.f;
  const float th = sprite_->texture ? static_cast<float>(sprite_->texture->height()) : 1.f;
  const float xs[4] = {r.x, r.x + l, r.xMax() - rr, r.xMax()};
  const float ys[4] = {r.y, r.y + b, r.yMax() - t, r.yMax()};
  // The uv cuts use the unshrunk border in texels over the texture's size, so a shrunk border
  // still shows its whole part of the sprite, only smaller.
  const float us[4] = {uv.x, uv.x + sprite_->border.x / tw, uv.z - sprite_->border.z / tw, uv.z};
  const float vs[4] = {uv.y, uv.y + sprite_->border.y / th, uv.w - sprite_->border.w / th, uv.w};
  for (int iy = 0; iy < 3; ++iy) {
    for (int ix = 0; ix < 3; ++ix) {
      if (ix == 1 && iy == 1 && !fill_center_) continue;
      // Drops columns and rows of no width or height, as when the borders take up the whole rect.
      if (xs[ix + 1] <= xs[ix] || ys[iy + 1] <= ys[iy]) continue;
      mesh.add_rect(xs[ix], ys[iy], xs[ix + 1], ys[iy + 1], us[ix], vs[iy], us[ix + 1], vs[iy + 1], c);
    }
  }
}

namespace {

// The part of rect r swept from `start` (radians, counter-clockwise from +x) by `sweep` (negative = clockwise)
// around centre c, as a fan of triangles; uv follows the position linearly.
void Sector(UiMesh& mesh, const Rect& r, Vector4 uv, Color32 col, Vector2 c, float start, float sweep) {
  auto vertex = [&](Vector2 p) {
    UiVertex v;
    v.position = {p.x, p.y, 0};
    const float fx = r.width > 0 ? (p.x - r.x) / r.width : 0.f, fy = r.height > 0 ? (p.y - r.y) / r.height : 0.f;
    v.uv0 = {uv.x + (uv.z - uv.x) * fx, uv.y + (uv.w - uv.y) * fy};
    v.color = col;
    return v;
  };
  // Where the ray from c at angle a leaves the rect.
  auto exit = [&](float a) {
    const float dx = std::cos(a), dy = std::sin(a);
    float t = 1e30f;
    // The nearest side ahead of the ray wins. The 1e-6 margin matters for a centre on an edge: in
    // float, cos(pi / 2) is about -4e-8, and from the bottom-left corner that would count as
    // heading left, giving t = 0 instead of the top-left corner.
    if (dx > 1e-6f) t = std::min(t, (r.xMax() - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, (r.x - c.x) / dx);
    if (dy > 1e-6f) t = std::min(t, (r.yMax() - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, (r.y - c.y) / dy);
    if (t > 1e29f) t = 0.f;
    return Vector2{c.x + dx * t, c.y + dy * t};
  };
  // Boundary points: the two ends and every corner strictly between them.
  std::vector<Vector2> pts;
  pts.push_back(exit(start));
  const Vector2 corners[4] = {{r.xMax(), r.yMax()}, {r.x, r.yMax()}, {r.x, r.y}, {r.xMax(), r.y}};
  std::vector<std::pair<float, Vector2>> inside;
  for (const Vector2& k : corners) {
    // The corner's angle is measured from start and wrapped into one turn in the direction of the
    // sweep. The 1e-5 margins leave out corners that coincide with an end, which is added on its
    // own.
    float a = std::atan2(k.y - c.y, k.x - c.x) - start;
    const float two_pi = 2.f * std::numbers::pi_v<float>;
    if (sweep >= 0) {
      while (a < 0) a += two_pi;
      while (a >= two_pi) a -= two_pi;
      if (a > 1e-5f && a < sweep - 1e-5f) inside.push_back({a, k});
    } else {
      while (a > 0) a -= two_pi;
      while (a <= -two_pi) a += two_pi;
      if (a < -1e-5f && a > sweep + 1e-5f) inside.push_back({-a, k});
    }
  }
  // Clockwise angles were stored negated, so ascending order follows the sweep in both directions.
  std::sort(inside.begin(), inside.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  for (const auto& p : inside) pts.push_back(p.second);
  pts.push_back(exit(start + sweep));
  const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
  mesh.vertices.push_back(vertex(c));
  for (const Vector2& p : pts) mesh.vertices.push_back(vertex(p));
  // Vertex base is the centre and the boundary points follow it, so n points give n - 1 triangles.
  for (std::uint32_t i = 1; i + 1 < pts.size() + 1; ++i) {
    mesh.indices.insert(mesh.indices.end(), {base, base + i, base + i + 1});
  }
}

}  // namespace

// Horizontal and vertical fills cut the uv box by the same fraction as the rect, so the picture is
// cropped rather than squeezed: 0.25 of a 200-wide rect draws 50 units with a quarter of the uv
// width. In these two, an origin other than 1 counts as 0.
void Image::filled(UiMesh& mesh, const Rect& r, Vector4 uv, Color32 c) const {
  const float a = fill_amount_;
  if (a <= 0.f) return;
  if (fill_method_ == FillMethod::Horizontal) {
    const float w = r.width * a, du = (uv.z - uv.x) * a;
    if (fill_origin_ == 1) mesh.add_rect(r.xMax() - w, r.y, r.xMax(), r.yMax(), uv.z - du, uv.y, uv.z, uv.w, c);
    else mesh.add_rect(r.x, r.y, r.x + w, r.yMax(), uv.x, uv.y, uv.x + du, uv.w, c);
    return;
  }
  if (fill_method_ == FillMethod::Vertical) {
    const float h = r.height * a, dv = (uv.w - uv.y) * a;
    if (fill_origin_ == 1) mesh.add_rect(r.x, r.yMax() - h, r.xMax(), r.yMax(), uv.x, uv.w - dv, uv.z, uv.w, c);
    else mesh.add_rect(r.x, r.y, r.xMax(), r.y + h, uv.x, uv.y, uv.z, uv.y + dv, c);
    return;
  }
  // A full radial fill is the whole rect, so one quad replaces the fan.
  if (a >= 1.f) {
    mesh.add_rect(r.x, r.y, r.xMax(), r.yMax(), uv.x, uv.y, uv.z, uv.w, c);
    return;
  }
  const float pi = std::numbers::pi_v<float>;
  const float dir = fill_clockwise_ ? -1.f : 1.f;
  Vector2 centre;
  float start = 0.f, span = 0.f;
  // Wraps the origin into 0..3 for the tables below. The remainder of a negative number is
  // negative in C++, hence the added 4: -1 becomes 3.
  const int o = ((fill_origin_ % 4) + 4) % 4;
  if (fill_method_ == FillMethod::Radial90) {
    const Vector2 corners[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
    centre = corners[o];
    // The sweep covers the quarter inside the rect; clockwise starts from the edge after the corner.
    const float inward[4] = {0.f, -pi / 2.f, pi, pi / 2.f};  // counter-clockwise start edge per corner
    span = pi / 2.f;
    // Both directions cover the same quarter from opposite edges. At the bottom-left corner,
    // counter-clockwise starts at 0 along the bottom, clockwise at pi / 2 up the left side.
    start = dir > 0 ? inward[o] : inward[o] + span;
  } else if (fill_method_ == FillMethod::Radial180) {
    const Vector2 mids[4] = {{r.x + r.width / 2, r.y},
                             {r.x, r.y + r.height / 2},
                             {r.x + r.width / 2, r.yMax()},
                             {r.xMax(), r.y + r.height / 2}};
    centre = mids[o];
    const float inward[4] = {0.f, -pi / 2.f, pi, pi / 2.f};
    span = pi;
    // For the bottom edge this is 0 (towards the right) counter-clockwise and pi (towards the
    // left) clockwise.
    start = dir > 0 ? inward[o] : inward[o] + span;
  } else {
    centre = {r.x + r.width / 2, r.y + r.height / 2};
    const float from[4] = {-pi / 2.f, 0.f, pi / 2.f, pi};  // bottom, right, top, left
    span = 2.f * pi;
    // A full turn ends where it starts, so the start doesn't depend on the direction.
    start = from[o];
  }
  // A clockwise Radial360 from the bottom at 0.25 starts at -pi / 2 and sweeps -pi / 2: bottom
  // middle, bottom-left corner, left middle, which fills the lower left quarter.
  Sector(mesh, r, uv, c, centre, start, dir * span * a);
}

}  // namespace engine
