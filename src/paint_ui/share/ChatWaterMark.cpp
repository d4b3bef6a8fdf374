#include "paint_ui/share/ChatWaterMark.h"

#include "engine/core/log.h"
#include "paint_ui/share/StampBlend.h"

bool ChatWaterMark::PaintOnTexture2D(const engine::Texture2DPtr& tex) {
  if (!tex) return false;
  if (!m_WaterMarkTex) {
    LOG_INFO("ChatWaterMark: no prepared bubble; the picture stays as it is");
    return false;
  }
  engine::Texture2DPtr bubble = std::move(m_WaterMarkTex);
  m_WaterMarkTex.reset();
  return BlendStampInto(*tex, *bubble, CalcMarkPosRect(tex->width(), tex->height()));
}
