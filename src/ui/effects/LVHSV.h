#pragma once

#include "framework/LVHSVCol.h"
#include "ui/effects/LV_AUIShaderEffect.h"

// Hue, saturation and value of a UI graphic ("Game/UI/UIHSV": "_H", "_S", "_V", "_ColorAddition").
class LVHSV : public LV_AUIShaderEffect {
 public:
  float _Hue = 1, _Saturation = 1, _Value = 1, _ColorAddition = 0;

  float hue() const { return _Hue; }
  void set_hue(float v);  // each of these four clamps to 0..1
  float saturation() const { return _Saturation; }
  void set_saturation(float v);
  float value() const { return _Value; }
  void set_value(float v);
  float colorAddition() const { return _ColorAddition; }
  void set_colorAddition(float v);
  LVHSVCol hsvColor() const;
  // Stores the four values as they come (no clamping).
  void set_hsvColor(const LVHSVCol& c);

 protected:
  void Init() override;
  engine::MaterialPtr CreateMaterial() override;
  void OnApply(engine::Material& material) override;

 private:
  int m_H = 0, m_S = 0, m_V = 0, m_Add = 0;
};
