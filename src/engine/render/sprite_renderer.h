#pragma once

#include "engine/canvas/sprite.h"
#include "engine/render/renderer.h"

namespace engine {

// A sprite drawn in the world: a quad of the sprite's size in units (pixels / pixels per unit) placed by its pivot,
// tinted by `color` (the vertex colour), through slot 0's material or, without one, a shared "Engine/Sprite"
// material; the sprite's texture is the main texture of each draw.
class SpriteRenderer final : public Renderer {
 public:
  SpritePtr sprite;
  Color color = Color::White();

  Bounds bounds() const override;
  void Draw(const Camera& camera) override;

 private:
  // The quad's corners in local space: bottom-left and top-right.
  bool LocalRect(Vector3& lo, Vector3& hi) const;
};

}  // namespace engine
