#pragma once

#include "engine/render/color.h"
#include "engine/render/render_target.h"
#include "engine/render/texture_format.h"

// The render target(s) of the fill animation's tween mask: a front target and, when double-buffered, a back one.
// Main thread.
class LV_DrawBufferConfig {
 public:
  LV_DrawBufferConfig() = default;
  ~LV_DrawBufferConfig() { Destroy(); }
  LV_DrawBufferConfig(const LV_DrawBufferConfig&) = delete;
  LV_DrawBufferConfig& operator=(const LV_DrawBufferConfig&) = delete;

  void Create(int width, int height, engine::TextureFormat format, bool doubleBuffer);
  void Destroy();
  // Clears colour and depth of each existing target; the target that was active stays active.
  void ClearBuffer(const engine::Color& color);
  void SwapBuffer();

  // A target of that size and format: no depth, bilinear, clamped, no mipmaps, created at once.
  static engine::RenderTargetPtr CreateRT(int width, int height, engine::TextureFormat format);

  const engine::RenderTargetPtr& frontBuffer() const { return m_FrontBuffer; }
  const engine::RenderTargetPtr& backBuffer() const { return m_BackBuffer; }
  int bufferWidth() const { return m_BufferWidth; }
  int bufferHeight() const { return m_BufferHeight; }

 private:
  engine::RenderTargetPtr m_FrontBuffer, m_BackBuffer;
  int m_BufferWidth = 0, m_BufferHeight = 0;
  bool m_DoubleBuffer = false;
};
