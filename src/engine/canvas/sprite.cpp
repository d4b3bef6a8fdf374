/*
 * Builds sprites from texture regions, converts their pixel rects to uv, and hands out renamed
 * copies from an atlas.
 */
#include "engine/canvas/sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(Texture2DPtr texture, Rect rect, Vector2 pivot, float ppu, Vector4 border,
                                       std::string name) {
  auto s = std::make_shared<Sprite>();
  // The texture's name must be read before the pointer is moved away on the next line.
  s->name = name.empty() && texture ? texture->name() : std::move(name);
  s->texture = std::move(texture);
  s->rect = rect;
  s->pivot = pivot;
  s->pixels_per_unit = ppu > 0.f ? ppu : 100.f;
  s->border = border;
  return s;
}

Vector4 Sprite::uv() const {
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return {0, 0, 1, 1};
  const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  // In a texture 256 wide, x 64 and width 64 give u from 0.25 to 0.5.
  return {rect.x / w, rect.y / h, rect.xMax() / w, rect.yMax() / h};
}

SpritePtr SpriteAtlas::get_sprite(const std::string& name) const {
  for (const SpritePtr& s : sprites_) {
    if (s && s->name == name) {
      // Renaming the copy leaves the atlas entry findable under its own name.
      auto copy = std::make_shared<Sprite>(*s);
      copy->name = name + "(Clone)";
      return copy;
    }
  }
  return nullptr;
}

}  // namespace engine
