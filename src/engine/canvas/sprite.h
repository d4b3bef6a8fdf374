#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/vector.h"
#include "engine/render/rect.h"
#include "engine/render/texture2d.h"

namespace engine {

// A region of a texture drawn by images: pixel rect, borders (left, bottom, right, top pixels) for slicing, pivot and
// pixels per unit (100: a pixel is one canvas unit at the reference size).
struct Sprite {
  std::string name;
  Texture2DPtr texture;
  Rect rect;
  Vector4 border;  // x = left, y = bottom, z = right, w = top
  Vector2 pivot{0.5f, 0.5f};
  float pixels_per_unit = 100.f;

  static std::shared_ptr<Sprite> Create(Texture2DPtr texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                        float pixels_per_unit = 100.f, Vector4 border = {}, std::string name = "");
  // The sprite's rect in uv (0..1) of its texture: u0, v0, u1, v1.
  Vector4 uv() const;
};
using SpritePtr = std::shared_ptr<Sprite>;

// Sprites packed in one atlas, found by name. A lookup returns a copy named name + "(Clone)"; unknown names give none.
class SpriteAtlas {
 public:
  explicit SpriteAtlas(std::string name = "") : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  void add(SpritePtr sprite) { sprites_.push_back(std::move(sprite)); }
  SpritePtr get_sprite(const std::string& name) const;
  int sprite_count() const { return static_cast<int>(sprites_.size()); }

 private:
  std::string name_;
  std::vector<SpritePtr> sprites_;
};

}  // namespace engine
