#pragma once

#include "engine/core/vector.h"
#include "ui/effects/LV_AUIShaderEffect.h"

// A radial fill of a graphic from a start to a fill fraction ("Game/UI/FillAmount": floats "_StartAmount",
// "_FillAmount", vector "_FillCenter" = the object's position in the root canvas's space). It also rewrites the
// material when the object has moved (inside a scrolling list), with no dirty mark.
class LV_UIFillAmount : public LV_AUIShaderEffect {
 public:
  float _startAmount = 0, _fillAmount = 1;

  void SetAmount(float startAmount, float fillAmount);  // each clamped to 0..1
  float startAmount() const { return _startAmount; }
  void set_startAmount(float v);
  float fillAmount() const { return _fillAmount; }
  void set_fillAmount(float v);

  void Start() override;
  void CheckApply() override;

 protected:
  void Init() override;
  engine::MaterialPtr CreateMaterial() override;
  void OnApply(engine::Material& material) override;

 private:
  engine::Vector3 m_LastPos{};
  int m_Start = 0, m_Fill = 0, m_Centre = 0;
};

// Whether the object moved away from `last` (squared distance of at least 1e-10); when it did, `last` follows.
bool FollowMovedPosition(const engine::Vector3& now, engine::Vector3& last);
