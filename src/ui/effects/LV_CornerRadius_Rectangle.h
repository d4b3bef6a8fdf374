#pragma once

#include "ui/effects/LV_AUIShaderEffect.h"

// Rounded corners on a rectangle of any proportions ("Game/UI/UICornerRadius_Rectangle": "_CornerRadius",
// "_CornerSmooth", "_Aspect" = the rectangle's width / height on screen). The aspect is taken when the effect is
// written, so a size change needs MarkDirty.
class LV_CornerRadius_Rectangle : public LV_AUIShaderEffect {
 public:
  float _cornerRadius = 0.1f, _smooth = 0.f;

  float cornerRadius() const { return _cornerRadius; }
  void set_cornerRadius(float v);  // 0..1
  float smooth() const { return _smooth; }
  void set_smooth(float v);  // 0..1
  // (lossy x scale x width) / (lossy y scale x height); 1 without a UI rectangle or with a zero denominator.
  float Aspect() const;

 protected:
  void Init() override;
  engine::MaterialPtr CreateMaterial() override;
  void OnApply(engine::Material& material) override;

 private:
  int m_Radius = 0, m_Smooth = 0, m_Aspect = 0;
};
