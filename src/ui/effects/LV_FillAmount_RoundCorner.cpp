/*
 * Feeds the material of a round-ended arc with its two fractions, its radii, its edge smoothing
 * and its centre. The setters clamp and mark the effect dirty. CheckApply writes when that mark is
 * set or when the object has moved, because the centre computed in OnApply depends on the object's
 * position.
 */
#include "ui/effects/LV_FillAmount_RoundCorner.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "ui/effects/LV_UIFillAmount.h"
#include "ui/effects/RootCanvasSpace.h"
#include "ui/effects/UiEffectPrograms.h"

namespace {
float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
}  // namespace

void LV_FillAmount_RoundCorner::SetAmount(float startAmount, float fillAmount) {
  _startAmount = Clamp01(startAmount), _fillAmount = Clamp01(fillAmount);
  MarkDirty();
}
void LV_FillAmount_RoundCorner::SetRadius(float outerRadius, float innerRadius) {
  _outerRadius = Clamp01(outerRadius), _innerRadius = Clamp01(innerRadius);
  MarkDirty();
}
void LV_FillAmount_RoundCorner::set_startAmount(float v) {
  _startAmount = Clamp01(v);
  MarkDirty();
}
void LV_FillAmount_RoundCorner::set_fillAmount(float v) {
  _fillAmount = Clamp01(v);
  MarkDirty();
}
void LV_FillAmount_RoundCorner::set_outerRadius(float v) {
  _outerRadius = Clamp01(v);
  MarkDirty();
}
void LV_FillAmount_RoundCorner::set_innerRadius(float v) {
  _innerRadius = Clamp01(v);
  MarkDirty();
}

void LV_FillAmount_RoundCorner::Init() {
  LV_AUIShaderEffect::Init();
  using engine::Shader;
  m_Start = Shader::PropertyToID("_StartAmount");
  m_Fill = Shader::PropertyToID("_FillAmount");
  m_Centre = Shader::PropertyToID("_FillCenter");
  m_Outer = Shader::PropertyToID("_OuterRadius");
  m_Inner = Shader::PropertyToID("_InnerRadius");
  m_Eps = Shader::PropertyToID("_EPS");
}

engine::MaterialPtr LV_FillAmount_RoundCorner::CreateMaterial() {
  return MakeMaterial(ui_fx::kFillAmountRoundCorner, "FillAmount_RoundCorner");
}

void LV_FillAmount_RoundCorner::Start() {
  // Recorded before the base Start, so that later checks measure movement from here and not from
  // the zero default.
  m_LastPos = transform()->position();
  LV_AUIShaderEffect::Start();
}

void LV_FillAmount_RoundCorner::CheckApply() {
  // Called ahead of the dirty test so that m_LastPos follows even when the dirty mark alone would
  // cause the write. Otherwise the next check would see the same move and write again.
  const bool moved = FollowMovedPosition(transform()->position(), m_LastPos);
  if (!m_IsDirty && !moved) return;
  m_IsDirty = false;
  Apply();
}

void LV_FillAmount_RoundCorner::OnApply(engine::Material& m) {
  const engine::Vector3 c = ToRootCanvasSpace(*m_Graphic.Get(), transform()->position());
  m.SetFloat(m_Start, _startAmount);
  m.SetFloat(m_Fill, _fillAmount);
  m.SetVector(m_Centre, engine::Vector4{c.x, c.y, c.z, 0.f});
  // Clamped again because the fields are public and can be set without the setters. Outer 1 and
  // inner 0.2 go out as 0.98 and 0.196, so the band runs from 0.98 x (1 - 0.196) = 0.788 to 0.98
  // of the half side.
  m.SetFloat(m_Outer, Clamp01(_outerRadius) * kRadiusScale);
  m.SetFloat(m_Inner, Clamp01(_innerRadius) * kRadiusScale);
  m.SetFloat(m_Eps, _smooth);
}
