#include "ui/LV_CornerRadius.h"

void LV_CornerRadius::AdaptTextureSize(int texWidth, int texHeight) {
  engine::Vector4 st{1.f, 1.f, 0.f, 0.f};
  if (texWidth > 0 && texHeight > 0 && texWidth != texHeight) {
    const float w = static_cast<float>(texWidth), h = static_cast<float>(texHeight);
    if (texWidth < texHeight) {
      const float k = w / h;
      st = {1.f, k, 0.f, (1.f - k) / 2.f};
    } else {
      const float k = h / w;
      st = {k, 1.f, (1.f - k) / 2.f, 0.f};
    }
  }
  const engine::Vector4 d = st - m_TexSampleST;
  if (engine::Vector4::Dot(d, d) < 1e-10f) return;
  m_TexSampleST = st;
  m_IsTexSampleSTDirty = true;
}
