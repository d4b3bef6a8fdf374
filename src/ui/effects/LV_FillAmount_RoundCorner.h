#pragma once

#include "engine/core/vector.h"
#include "ui/effects/LV_AUIShaderEffect.h"

// A ring or disc filled from a start to an end fraction with round ends ("Game/UI/FillAmount_RoundCorner":
// "_StartAmount", "_FillAmount", "_FillCenter", "_OuterRadius" and "_InnerRadius" written x 0.98, "_EPS" = smooth).
// Like the radial fill it follows its own movement inside scrolling lists.
class LV_FillAmount_RoundCorner : public LV_AUIShaderEffect {
 public:
  static constexpr float kRadiusScale = 0.98f;

  float _startAmount = 0, _fillAmount = 1, _outerRadius = 1, _innerRadius = 1, _smooth = 0.02f;

  void SetAmount(float startAmount, float fillAmount);  // all clamped to 0..1
  void SetRadius(float outerRadius, float innerRadius);
  float startAmount() const { return _startAmount; }
  void set_startAmount(float v);
  float fillAmount() const { return _fillAmount; }
  void set_fillAmount(float v);
  float outerRadius() const { return _outerRadius; }
  void set_outerRadius(float v);
  float innerRadius() const { return _innerRadius; }
  void set_innerRadius(float v);

  void Start() override;
  void CheckApply() override;

 protected:
  void Init() override;
  engine::MaterialPtr CreateMaterial() override;
  void OnApply(engine::Material& material) override;

 private:
  engine::Vector3 m_LastPos{};
  int m_Start = 0, m_Fill = 0, m_Centre = 0, m_Outer = 0, m_Inner = 0, m_Eps = 0;
};
