#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/canvas/rect_transform.h"
#include "engine/canvas/ui_mesh.h"
#include "engine/core/behaviour.h"
#include "engine/render/color.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/tween/tween.h"

namespace engine {

class Canvas;

// Runs after a graphic fills its mesh, in component order, free to rewrite any vertex attribute.
class MeshModifier : public Behaviour {
 public:
  virtual void modify_mesh(UiMesh& mesh) = 0;
};

// Something drawn on a canvas: a colour, a material (none = "UI/Default": texture(uv0) x vertex colour), a mesh built
// from its rect, and a renderer colour that multiplies it (set, or cross-faded). Final alpha also takes the canvas
// groups' alphas. Alpha 0 draws nothing but still takes hits.
class Graphic : public Behaviour {
 public:
  const Color& color() const { return color_; }
  void set_color(const Color& c);
  const MaterialPtr& material() const { return material_; }
  void set_material(MaterialPtr m);
  bool raycast_target = true;

  // The texture the mesh samples; none reads white.
  virtual std::shared_ptr<Texture> main_texture() const { return nullptr; }

  RectTransform* rect_transform() const;
  // The nearest enabled canvas above (or on) the object.
  Canvas* canvas() const;
  // Draw index in its canvas this frame, -1 when not drawn.
  int depth() const { return depth_; }

  // The canvas renderer's colour, which multiplies the graphic's. Cross fades run on the tween engine (real time when
  // ignoring the time scale) and stop when the graphic is disabled.
  const Color& renderer_color() const { return renderer_color_; }
  void set_renderer_color(const Color& c);
  void cross_fade_color(const Color& target, float duration, bool ignore_time_scale, bool use_alpha,
                        bool use_rgb = true);
  void cross_fade_alpha(float alpha, float duration, bool ignore_time_scale);

  void set_vertices_dirty();
  void set_material_dirty();
  void set_all_dirty() {
    set_vertices_dirty();
    set_material_dirty();
  }
  std::vector<std::function<void()>> on_vertices_dirty;
  std::vector<std::function<void()>> on_material_dirty;

  // The mesh in local units, rebuilt when dirty (or when the rect's size changed), modifiers applied.
  const UiMesh& mesh();
  // Hit test refinement in local units (an image's alpha threshold); the rect test comes first.
  virtual bool is_raycast_location_valid(Vector2 local_point) const;
  virtual void set_native_size() {}

  void OnEnable() override;
  void OnDisable() override;

  // Engine: the renderer assigns depths each frame.
  void set_depth(int d) { depth_ = d; }

 protected:
  // Fills the mesh for the current rect; the default is one quad of the graphic's colour.
  virtual void on_populate_mesh(UiMesh& mesh);
  Color32 vertex_color() const { return color_.To32(); }
  // True when the mesh must be rebuilt for reasons the graphic tracks itself (a label's layout inputs).
  virtual bool mesh_stale() { return false; }

 private:
  Color color_ = Color::White();
  MaterialPtr material_;
  Color renderer_color_ = Color::White();
  Tween fade_;
  UiMesh mesh_;
  bool dirty_ = true;
  Rect built_rect_{0, 0, -1, -1};
  int depth_ = -1;
};

}  // namespace engine
