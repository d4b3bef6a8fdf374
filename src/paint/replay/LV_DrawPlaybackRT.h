#pragma once

#include "engine/render/render_target.h"

// The replay's render target: half the picture's width, the picture's shape. Main thread.
class LV_DrawPlaybackRT {
 public:
  // Width = paintWidth div 2; height = paintHeight / paintWidth * width in single precision, rounded to the
  // nearest (halves to even). Sides below 1 become 1.
  static void TargetSize(int paintWidth, int paintHeight, int& width, int& height);

  // An existing target of exactly that size is kept; otherwise it is destroyed and a new one made.
  void Prepare(int paintWidth, int paintHeight);
  void Destroy();
  const engine::RenderTargetPtr& current() const { return m_RT; }

 private:
  engine::RenderTargetPtr m_RT;
};
