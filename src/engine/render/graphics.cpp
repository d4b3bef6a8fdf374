/*
 * Copies a texture over a whole target, either directly or through a material. The direct path
 * writes the target's bytes itself, split into bands of rows for the render workers, with a
 * shortcut for point-sampled sources in the same byte format. The material path hands a quad to
 * the rasterizer once per pass. Both make dst active first, so it stays active even when they
 * return early.
 */
#include "engine/render/graphics.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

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
  // Draws still queued must land before the bytes are written directly, or they could run later
  // and cover the result.
  Rasterizer::Flush();
  std::uint8_t* out = target.colorData();
  if (!out || s.image.empty()) return;
  const int w = target.width(), h = target.height();
  const float iw = 1.0f / static_cast<float>(w), ih = 1.0f / static_cast<float>(h);
  // Rows per band, rounded up to cover the rest: 40 rows give 3 bands, the last with rows 32..39.
  constexpr int kRows = 16;
  if (s.image.filter == FilterMode::Point && s.image.format == TextureFormat::ARGB32) {
    // Point sampling of a target's own format gives each texel's bytes back: copy them, each source row once per
    // output row that reads it. Columns and rows are picked by the sampler's own arithmetic.
    const sampling::Level level = sampling::LevelOf(s.image, 0);
    // The source column depends only on x, so it is worked out once for all rows. With 4 texels
    // across 8 pixels, x = 3 gives 3.5 / 8 * 4 = 1.75, so column 1.
    std::vector<int> columns(static_cast<std::size_t>(w));
    for (int x = 0; x < w; ++x)
      columns[static_cast<std::size_t>(x)] = sampling::WrapIndex(
          sampling::FloorToInt((static_cast<float>(x) + 0.5f) * iw * static_cast<float>(level.w)), level.w, level.wrap);
    RenderWorkers::Run((h + kRows - 1) / kRows, [&](int band) {
      const int y1 = std::min(h, (band + 1) * kRows);
      // Starts at -1 in each band so that its first row is read from the source. Copying the row
      // above would reach into another band, which a different worker may not have written yet.
      int previous = -1;
      for (int y = band * kRows; y < y1; ++y) {
        const float v = (static_cast<float>(y) + 0.5f) * ih;
        const int sy = sampling::WrapIndex(sampling::FloorToInt(v * static_cast<float>(level.h)), level.h, level.wrap);
        std::uint8_t* row = out + static_cast<std::size_t>(y) * w * 4;
        if (sy == previous) {
          std::memcpy(row, row - static_cast<std::size_t>(w) * 4, static_cast<std::size_t>(w) * 4);
          continue;
        }
        previous = sy;
        const std::uint32_t* src =
            reinterpret_cast<const std::uint32_t*>(level.data) + static_cast<std::size_t>(sy) * level.w;
        std::uint32_t* dst = reinterpret_cast<std::uint32_t*>(row);
        for (int x = 0; x < w; ++x) dst[x] = src[columns[static_cast<std::size_t>(x)]];
      }
    });
    return;
  }
  RenderWorkers::Run((h + kRows - 1) / kRows, [&](int band) {
    const int y1 = std::min(h, (band + 1) * kRows);
    for (int y = band * kRows; y < y1; ++y) {
      const float v = (static_cast<float>(y) + 0.5f) * ih;
      std::uint8_t* row = out + static_cast<std::size_t>(y) * w * 4;
      for (int x = 0; x < w; ++x) {
        const Color c = s.SampleLevel((static_cast<float>(x) + 0.5f) * iw, v, 0);
        // The target stores its bytes as A, R, G, B.
        row[4 * x] = Color::ToByte(c.a), row[4 * x + 1] = Color::ToByte(c.r);
        row[4 * x + 2] = Color::ToByte(c.g), row[4 * x + 3] = Color::ToByte(c.b);
      }
    }
  });
}

void Graphics::Blit(const std::shared_ptr<Texture>& src, const RenderTargetPtr& dst, Material& material, int pass) {
  RenderTarget::setActive(dst);
  // The texture stays set on the material after the call.
  if (src) material.SetMainTexture(src);
  const Shader* shader = material.shader();
  if (!shader) return;
  RenderTarget& target = RenderTarget::Current();
  RasterVertex quad[6];
  // Corners are already in clip space with w = 1, so no matrix is applied.
  const float xy[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
  const float uv[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  const int order[6] = {0, 1, 2, 0, 2, 3};
  for (int i = 0; i < 6; ++i) {
    RasterVertex& v = quad[i];
    v.x = xy[order[i]][0], v.y = xy[order[i]][1], v.z = 0, v.w = 1;
    v.u = uv[order[i]][0], v.v = uv[order[i]][1];
  }
  // A negative pass selects the range 0 to passCount - 1. A shader without passes gives first = 0,
  // which the check below rejects.
  const int first = pass < 0 ? 0 : pass, last = pass < 0 ? shader->passCount() - 1 : pass;
  if (first >= shader->passCount()) {
    LOG_ERROR("Graphics::Blit: material '" + material.name() + "' has no pass " + std::to_string(pass));
    return;
  }
  for (int p = first; p <= last; ++p) {
    // Uniforms are bound afresh for each pass, so nothing carries over from the one before.
    DrawUniforms uniforms;
    shader->bind()(MaterialView(&material), uniforms);
    Rasterizer::DrawTriangles(target, {0, 0, target.width(), target.height()}, quad, shader->pass(p), uniforms);
  }
}

}  // namespace engine
