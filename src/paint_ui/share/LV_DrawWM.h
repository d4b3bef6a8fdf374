#pragma once

#include <memory>

#include "engine/render/rect.h"
#include "engine/render/render_target.h"
#include "engine/render/texture2d.h"
#include "framework/LVSingleton.h"

// The watermark painter: the app's watermark ("Textures/_Paint/shuiyin") stamped at its own pixel size with its
// lower-left corner 10 pixels from the left and 1 from the bottom. Saving and sharing both stamp through it. Main
// thread.
class LV_DrawWM : public LVSingleton<LV_DrawWM> {
 public:
  static constexpr const char* kWaterMarkResource = "Textures/_Paint/shuiyin";
  static constexpr int kLeft = 10, kBottom = 1;

  // The master switch the callers test before stamping (always on).
  bool ShouldUseWaterMark() const { return m_UseWaterMark; }
  // Stamps into the texture itself; false (the texture unchanged) without a watermark or a readable texture.
  bool PaintOnTexture2D(const engine::Texture2DPtr& tex);
  // A new texture of the render texture's size holding it with the watermark; none without a render texture.
  engine::Texture2DPtr PaintFromRT(const engine::RenderTargetPtr& rt);
  engine::RectInt CalcMarkPosRect(int targetWidth, int targetHeight) const;

  const engine::Texture2DPtr& waterMark() const { return m_WaterMarkTex; }
  // Tests: a watermark of their own.
  void SetWaterMarkForTests(engine::Texture2DPtr tex) { m_WaterMarkTex = std::move(tex); }

 protected:
  void OnInit() override;

 private:
  engine::Texture2DPtr m_WaterMarkTex;
  bool m_UseWaterMark = true;
};
