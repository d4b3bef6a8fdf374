/*
 * Stores a target colour and an amount and writes both to the material when dirty. The setters
 * drop values that change nothing, so setting the same value every frame causes no rewrite.
 */
#include "ui/effects/UIToColor.h"

#include "ui/effects/UiEffectPrograms.h"

void UIToColor::set_amount(float amount) {
  if (amount == m_Amount) return;
  m_Amount = amount;
  MarkDirty();
}

void UIToColor::set_targetColor(const engine::Color& c) {
  const engine::Color d = c - m_TargetColor;
  // A change of 1/255 in one channel squares to about 1.5e-5 and passes. Smaller differences are
  // not stored, so they add up against the old colour.
  if (d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f) return;
  m_TargetColor = c;
  MarkDirty();
}

void UIToColor::Init() {
  LV_AUIShaderEffect::Init();
  m_ToColor = engine::Shader::PropertyToID("_ToColor");
  m_ToAmount = engine::Shader::PropertyToID("_ToColorAmount");
}

engine::MaterialPtr UIToColor::CreateMaterial() { return MakeMaterial(ui_fx::kToColor, "UIToColor"); }

void UIToColor::OnApply(engine::Material& m) {
  m.SetColor(m_ToColor, m_TargetColor);
  m.SetFloat(m_ToAmount, m_Amount);
}
