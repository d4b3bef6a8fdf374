#pragma once

#include "engine/canvas/sprite.h"
#include "engine/render/texture2d.h"

// A sprite's pixels as a texture of their own, for views that sample a whole texture (raw images and the
// overlay effects, whose second texture is read at the first one's coordinates).
struct SpriteTexture {
  // None for no sprite, or an atlas whose pixels cannot be read.
  static engine::Texture2DPtr Copy(const engine::SpritePtr& sprite);
};
