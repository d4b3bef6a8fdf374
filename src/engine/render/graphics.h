#pragma once

#include <memory>

#include "engine/render/material.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"

namespace engine {

class Graphics {
 public:
  // Replaces dst with src scaled by src's filter: dst pixel (x, y) samples ((x + .5) / dstW, (y + .5) / dstH).
  // dst none = the screen. dst is left active (operations promising to restore the previous target do it themselves).
  static void Blit(const std::shared_ptr<Texture>& src, const RenderTargetPtr& dst);
  // Draws a full-target quad (uv 0..1) through the material's pass (-1 = every pass in order) with "_MainTex" = src;
  // a src of none leaves "_MainTex" as it is. dst is left active.
  static void Blit(const std::shared_ptr<Texture>& src, const RenderTargetPtr& dst, Material& material, int pass = -1);
};

}  // namespace engine
