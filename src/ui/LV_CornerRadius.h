#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/vector.h"
#include "framework/resources/LV_TextureSizeAdaptor.h"

// Rounded corners on a square-ish picture thumbnail. This part holds the texture sampling: a non-square texture is
// sampled at its centred square through "_TexSampleST" (x scale, y scale, x offset, y offset). The shape properties
// and the material come with the UI effects.
class LV_CornerRadius : public engine::Behaviour, public LV_TextureSizeAdaptor {
 public:
  // w < h: scale (1, w / h), offset (0, (1 - w / h) / 2); h < w: scale (h / w, 1), offset ((1 - h / w) / 2, 0);
  // square or a zero side: (1, 1, 0, 0). Stored and marked for writing only when it differs from the current value
  // (squared distance of at least 1e-10).
  void AdaptTextureSize(int texWidth, int texHeight) override;

  const engine::Vector4& TexSampleST() const { return m_TexSampleST; }
  bool IsTexSampleSTDirty() const { return m_IsTexSampleSTDirty; }
  // The material write takes the mark (the UI effect does this before the UI camera renders).
  void ClearTexSampleSTDirty() { m_IsTexSampleSTDirty = false; }

 private:
  engine::Vector4 m_TexSampleST{1.f, 1.f, 0.f, 0.f};
  bool m_IsTexSampleSTDirty = true;
};
