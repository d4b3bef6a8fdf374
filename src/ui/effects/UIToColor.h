#pragma once

#include "engine/render/color.h"
#include "ui/effects/LV_AUIShaderEffect.h"

// Tints a graphic towards a colour by an amount ("Game/UI/UIToColor": colour "_ToColor", float "_ToColorAmount").
class UIToColor : public LV_AUIShaderEffect {
 public:
  engine::Color m_TargetColor{1, 1, 1, 1};
  float m_Amount = 0;

  float amount() const { return m_Amount; }
  // Marks dirty only when the value changes.
  void set_amount(float amount);
  const engine::Color& targetColor() const { return m_TargetColor; }
  // Marks dirty only when the colour differs (squared distance of the four channels at least 1e-10).
  void set_targetColor(const engine::Color& colour);

 protected:
  void Init() override;
  engine::MaterialPtr CreateMaterial() override;
  void OnApply(engine::Material& material) override;

 private:
  int m_ToColor = 0, m_ToAmount = 0;
};
