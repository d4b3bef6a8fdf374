#pragma once

#include "engine/render/rect.h"
#include "engine/render/texture2d.h"
#include "framework/LVSingleton.h"

// The comment bubble stamped over a picture saved or shared from the comment feed. The bubble is rendered once and
// kept until it is stamped once; stamping without a prepared bubble leaves the picture as it was. Main thread.
class ChatWaterMark : public LVSingleton<ChatWaterMark> {
 public:
  static constexpr int kTargetSide = 1024;

  // Blends the prepared bubble over the whole picture and forgets it; false (the picture unchanged) without one.
  bool PaintOnTexture2D(const engine::Texture2DPtr& tex);
  engine::RectInt CalcMarkPosRect(int w, int h) const { return {0, 0, w, h}; }
  bool HasPreparedBubble() const { return static_cast<bool>(m_WaterMarkTex); }
  // The rendered bubble (what the bubble's camera drew into its 1024 x 1024 target).
  void SetRenderedBubble(engine::Texture2DPtr bubble) { m_WaterMarkTex = std::move(bubble); }

 private:
  engine::Texture2DPtr m_WaterMarkTex;
};
