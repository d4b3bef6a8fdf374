/*
 * Draws a texture as one quad over the rect; a new texture marks the material dirty, a new uv rect
 * only the vertices.
 */
#include "engine/canvas/raw_image.h"

namespace engine {

void RawImage::set_texture(std::shared_ptr<Texture> t) {
  texture_ = std::move(t);
  set_material_dirty();
}

void RawImage::set_uv_rect(const Rect& r) {
  uv_rect_ = r;
  set_vertices_dirty();
}

void RawImage::set_native_size() {
  if (!texture_) return;
  RectTransform* rt = rect_transform();
  // Joined anchors make the size delta the size: 200 pixels at uv width 0.5 give 100.
  rt->set_anchor_max(rt->anchor_min());
  rt->set_size_delta({static_cast<float>(texture_->width()) * uv_rect_.width,
                      static_cast<float>(texture_->height()) * uv_rect_.height});
}

void RawImage::on_populate_mesh(UiMesh& mesh) {
  const Rect r = rect_transform()->rect();
  mesh.add_rect(r.x, r.y, r.xMax(), r.yMax(), uv_rect_.x, uv_rect_.y, uv_rect_.xMax(), uv_rect_.yMax(), vertex_color());
}

}  // namespace engine
