/*
 * Gathers changed picture rectangles, maps them to a target's pixels and redraws those parts with
 * a material. TargetRects scales by target size over picture size, and Draw turns its result into
 * triangles or falls back to one full blit. Without a picture size set beforehand there is no
 * scale, so any non-empty area is drawn as a full pass.
 */
#include "paint/replay/LV_DrawPlaybackArea.h"

#include <algorithm>
#include <cmath>

#include "engine/render/graphics.h"
#include "engine/render/material_view.h"
#include "engine/render/rasterizer.h"
#include "engine/render/shader.h"

void LV_DrawPlaybackArea::Add(const LV_DrawPlaybackArea& other) {
  // The size is taken over even when everything is already marked, because partial areas added
  // after a Clear need it for scaling.
  if (other.m_Width > 0) SetPictureSize(other.m_Width, other.m_Height);
  if (m_All) return;
  if (other.m_All) {
    MarkAll();
    return;
  }
  m_Rects.insert(m_Rects.end(), other.m_Rects.begin(), other.m_Rects.end());
}

std::vector<engine::RectInt> LV_DrawPlaybackArea::TargetRects(int targetWidth, int targetHeight) const {
  std::vector<engine::RectInt> out;
  if (m_All || m_Width <= 0 || m_Height <= 0 || targetWidth <= 0 || targetHeight <= 0) return out;
  const double sx = static_cast<double>(targetWidth) / m_Width, sy = static_cast<double>(targetHeight) / m_Height;
  double area = 0;
  out.reserve(m_Rects.size());
  for (const engine::RectInt& r : m_Rects) {
    // Edges round outward before the extra pixel is added. With a 2048 picture and a 512 target, x
    // from 10 to 21 scales to 2.5 and 5.25, which gives 1 to 7.
    const int x0 = static_cast<int>(std::floor(r.x * sx)) - 1, y0 = static_cast<int>(std::floor(r.y * sy)) - 1;
    const int x1 = static_cast<int>(std::ceil(r.xMax() * sx)) + 1, y1 = static_cast<int>(std::ceil(r.yMax() * sy)) + 1;
    const engine::RectInt t = engine::RectInt{x0, y0, x1 - x0, y1 - y0}.ClippedTo(targetWidth, targetHeight);
    if (t.empty()) continue;
    area += static_cast<double>(t.width) * t.height;
    out.push_back(t);
  }
  // Overlapping rectangles count more than once in the sum. For a 512 x 512 target the limit is
  // 131072 pixels; above it the emptied list tells Draw to make a full pass.
  if (area > kFullPassShare * targetWidth * targetHeight) out.clear();
  return out;
}

void LV_DrawPlaybackArea::Draw(const engine::RenderTargetPtr& target, engine::Material& material) const {
  if (!target || empty()) return;
  const std::vector<engine::RectInt> rects = TargetRects(target->width(), target->height());
  const engine::Shader* shader = material.shader();
  if (rects.empty() || !shader || shader->passCount() == 0) {
    engine::Graphics::Blit(nullptr, target, material);
    return;
  }
  engine::RenderTarget::setActive(target);
  engine::RenderTarget& rt = engine::RenderTarget::Current();
  const float w = static_cast<float>(rt.width()), h = static_cast<float>(rt.height());
  // Each rectangle as the part of the full-target quad it covers: uv = position / size, as the full pass has.
  std::vector<engine::RasterVertex> triangles;
  triangles.reserve(rects.size() * 6);
  for (const engine::RectInt& r : rects) {
    const float u[2] = {static_cast<float>(r.x) / w, static_cast<float>(r.xMax()) / w};
    const float v[2] = {static_cast<float>(r.y) / h, static_cast<float>(r.yMax()) / h};
    const int corners[6][2] = {{0, 0}, {0, 1}, {1, 1}, {0, 0}, {1, 1}, {1, 0}};
    for (const auto& c : corners) {
      engine::RasterVertex vx;
      vx.u = u[c[0]];
      vx.v = v[c[1]];
      // Maps 0..1 to the -1..1 range of clip space: x = 128 on a 512-wide target gives u = 0.25
      // and -0.5 here.
      vx.x = vx.u * 2 - 1;
      vx.y = vx.v * 2 - 1;
      triangles.push_back(vx);
    }
  }
  engine::DrawUniforms uniforms;
  shader->bind()(engine::MaterialView(&material), uniforms);
  engine::Rasterizer::DrawTriangles(rt, {0, 0, rt.width(), rt.height()}, triangles, shader->pass(0), uniforms);
}
