/*
 * Loads one watermark texture on initialisation and blends it into textures; the render-target
 * path first copies the target into a new texture and then uses the same blend.
 */
#include "paint_ui/share/LV_DrawWM.h"

#include "content/catalogue/TextureHelper.h"
#include "engine/core/log.h"
#include "engine/io/resources.h"
#include "paint_ui/share/StampBlend.h"

void LV_DrawWM::OnInit() {
  m_WaterMarkTex = engine::Resources::Load<engine::Texture2D>(kWaterMarkResource);
  if (!m_WaterMarkTex) LOG_ERROR(std::string("LV_DrawWM: the watermark ") + kWaterMarkResource + " is missing");
}

engine::RectInt LV_DrawWM::CalcMarkPosRect(int, int) const {
  if (!m_WaterMarkTex) return {kLeft, kBottom, 0, 0};
  return {kLeft, kBottom, m_WaterMarkTex->width(), m_WaterMarkTex->height()};
}

bool LV_DrawWM::PaintOnTexture2D(const engine::Texture2DPtr& tex) {
  if (!tex || !m_WaterMarkTex) return false;
  return BlendStampInto(*tex, *m_WaterMarkTex, CalcMarkPosRect(tex->width(), tex->height()));
}

engine::Texture2DPtr LV_DrawWM::PaintFromRT(const engine::RenderTargetPtr& rt) {
  if (!rt) return nullptr;
  engine::Texture2DPtr tex = TextureHelper::CreateFromRT(rt, rt->width(), rt->height());
  // The blend's result is not checked, so without a watermark the caller still gets the plain
  // copy.
  if (tex) PaintOnTexture2D(tex);
  return tex;
}
