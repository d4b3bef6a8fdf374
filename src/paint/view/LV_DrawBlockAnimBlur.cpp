/*
 * Softens a render target in place by working on smaller temporary copies. Init must have made the
 * material, or DoBlur leaves the target as it was.
 */
#include "paint/view/LV_DrawBlockAnimBlur.h"

#include <algorithm>

#include "engine/render/graphics.h"
#include "engine/render/shader.h"
#include "paint/view/PaintAnimPrograms.h"

void LV_DrawBlockAnimBlur::Init() {
  RegisterPaintAnimPrograms();
  if (!m_Mat) m_Mat = engine::Material::Create(paint_anim_programs::kRoomAnimBlur);
  m_BlurSizeID = engine::Shader::PropertyToID("_BlurSize");
}

void LV_DrawBlockAnimBlur::DoBlur(const engine::RenderTargetPtr& target) {
  if (!target || !m_Mat) return;
  const int div = std::max(downSample, 1);
  // A 250 x 150 target with downSample 2 is blurred at 125 x 75; neither side drops below one
  // pixel.
  const int w = std::max(target->width() / div, 1), h = std::max(target->height() / div, 1);
  engine::RenderTargetPtr current = engine::RenderTarget::GetTemporary(w, h, 0, engine::TextureFormat::ARGB32);
  current->SetFilterMode(engine::FilterMode::Bilinear);
  current->SetWrapMode(engine::WrapMode::Clamp);
  engine::Graphics::Blit(target, current);
  m_Mat->SetFloat(m_BlurSizeID, blurSize);
  for (int i = 0; i < iteration; ++i) {
    engine::RenderTargetPtr next = engine::RenderTarget::GetTemporary(w, h, 0, engine::TextureFormat::ARGB32);
    engine::Graphics::Blit(current, next, *m_Mat, 2);
    // Each source is released once it has been read, so no more than two temporaries are held at a
    // time.
    engine::RenderTarget::ReleaseTemporary(current);
    current = next;
  }
  // The old contents were already copied out, and the blit below covers the whole target.
  target->DiscardContents();
  engine::Graphics::Blit(current, target, *m_Mat, 3);
  engine::RenderTarget::ReleaseTemporary(current);
}

void LV_DrawBlockAnimBlur::Destroy() { m_Mat.reset(); }
