#pragma once

#include "engine/canvas/graphic.h"
#include "engine/render/rect.h"

namespace engine {

// A texture (or render target) drawn over the rect with a uv rect.
class RawImage final : public Graphic {
 public:
  std::shared_ptr<Texture> main_texture() const override { return texture_; }
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  void set_texture(std::shared_ptr<Texture> t);
  const Rect& uv_rect() const { return uv_rect_; }
  void set_uv_rect(const Rect& r);
  void set_native_size() override;

 protected:
  void on_populate_mesh(UiMesh& mesh) override;

 private:
  std::shared_ptr<Texture> texture_;
  Rect uv_rect_{0, 0, 1, 1};
};

}  // namespace engine
