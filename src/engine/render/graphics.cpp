#include "engine/render/graphics.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/material_view.h"
#include "engine/render/rasterizer.h"
#include "engine/render/render_workers.h"
#include "engine/render/sampler.h"

namespace engine {

void Graphics::Blit(const std::shared_ptr<Texture>& src, const RenderTargetPtr& dst) {
  RenderTarget::setActive(dst);
  if (!src || !src->alive()) {
    LOG_ERROR("Graphics::Blit: no source texture");
    return;
  }
  RenderTarget& target = RenderTarget::Current();
  Sampler s;
  s.image = src->deviceImage();  // flushes draws still pending into a source target
  Rasterizer::Flush();
  std::uint8_t* out = target.colorData();
  if (!out || s.image.empty()) return;
  const int w = target.width(), h = target.height();
  const float iw = 1.0f / static_cast<float>(w), ih = 1.0f / static_cast<float>(h);
  constexpr int kRows = 16;
  RenderWorkers::Run((h + kRows - 1) / kRows, [&](int band) {
    const int y1 = std::min(h, (band + 1) * kRows);
    for (int y = band * kRows; y < y1; ++y) {
      const float v = (static_cast<float>(y) + 0.5f) * ih;
      std::uint8_t* row = out + static_cast<std::size_t>(y) * w * 4;
      for (int x = 0; x < w; ++x) {
        const Color c = s.SampleLevel((static_cast<float>(x) + 0.5f) * iw, v, 0);
        row[4 * x] = Color::ToByte(c.a), row[4 * x + 1] = Color::ToByte(c.r);
        row[4 * x + 2] = Color::ToByte(c.g), row[4 * x + 3] = Color::ToByte(c.b);
      }
    }
  });
}

void Graphics::Blit(const std::shared_ptr<Texture>& src, const RenderTargetPtr& dst, Material& material, int pass) {
  RenderTarget::setActive(dst);
  if (src) material.SetMainTexture(src);
  const Shader* shader = material.shader();
  if (!shader) return;
  RenderTarget& target = RenderTarget::Current();
  RasterVertex quad[6];
  const float xy[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
  const float uv[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  const int order[6] = {0, 1, 2, 0, 2, 3};
  for (int i = 0; i < 6; ++i) {
    RasterVertex& v = quad[i];
    v.x = xy[order[i]][0], v.y = xy[order[i]][1], v.z = 0, v.w = 1;
    v.u = uv[order[i]][0], v.v = uv[order[i]][1];
  }
  const int first = pass < 0 ? 0 : pass, last = pass < 0 ? shader->passCount() - 1 : pass;
  if (first >= shader->passCount()) {
    LOG_ERROR("Graphics::Blit: material '" + material.name() + "' has no pass " + std::to_string(pass));
    return;
  }
  for (int p = first; p <= last; ++p) {
    DrawUniforms uniforms;
    shader->bind()(MaterialView(&material), uniforms);
    Rasterizer::DrawTriangles(target, {0, 0, target.width(), target.height()}, quad, shader->pass(p), uniforms);
  }
}

}  // namespace engine
