/*
 * Creates, clears and swaps one or two render targets of equal size and format; the choice made in
 * Create decides whether SwapBuffer has any effect.
 */
#include "paint/model/LV_DrawBufferConfig.h"

#include "engine/render/gl.h"

void LV_DrawBufferConfig::Create(int width, int height, engine::TextureFormat format, bool doubleBuffer) {
  // Releases the targets of an earlier Create before their pointers are overwritten, so the
  // buffers can be resized by calling Create again.
  Destroy();
  m_BufferWidth = width;
  m_BufferHeight = height;
  m_DoubleBuffer = doubleBuffer;
  m_FrontBuffer = CreateRT(width, height, format);
  if (doubleBuffer) m_BackBuffer = CreateRT(width, height, format);
}

void LV_DrawBufferConfig::Destroy() {
  engine::DestroyTarget(m_FrontBuffer);
  engine::DestroyTarget(m_BackBuffer);
}

engine::RenderTargetPtr LV_DrawBufferConfig::CreateRT(int width, int height, engine::TextureFormat format) {
  engine::RenderTargetPtr rt = engine::RenderTarget::Create(width, height, 0, format, "TweenMask");
  if (!rt) return nullptr;
  rt->SetFilterMode(engine::FilterMode::Bilinear);
  rt->SetWrapMode(engine::WrapMode::Clamp);
  rt->Create();
  return rt;
}

void LV_DrawBufferConfig::ClearBuffer(const engine::Color& color) {
  const engine::ActiveTargetScope keepActive;
  for (const engine::RenderTargetPtr& rt : {m_FrontBuffer, m_BackBuffer}) {
    if (!rt) continue;
    engine::RenderTarget::setActive(rt);
    engine::GL::Clear(true, true, color);
  }
}

void LV_DrawBufferConfig::SwapBuffer() {
  // The pointers trade places and no pixels are copied, so a reference obtained earlier from
  // frontBuffer() now sees the other target.
  if (m_DoubleBuffer) std::swap(m_FrontBuffer, m_BackBuffer);
}
