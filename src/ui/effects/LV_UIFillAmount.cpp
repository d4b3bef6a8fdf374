/*
 * Writes the start, end and centre of a radial fill to the material, either after a setter has
 * marked it dirty or after the object has moved. FollowMovedPosition holds the movement test,
 * which the round-cornered fill shares.
 */
#include "ui/effects/LV_UIFillAmount.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "ui/effects/RootCanvasSpace.h"
#include "ui/effects/UiEffectPrograms.h"

bool FollowMovedPosition(const engine::Vector3& now, engine::Vector3& last) {
  const engine::Vector3 d = now - last;
  // A step of 0.00002 squares to 4e-10 and counts; one of 0.000005 squares to 2.5e-11 and does
  // not. `last` is left alone in that case, so a slow drift adds up until it passes the limit.
  if (d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f) return false;
  last = now;
  return true;
}

void LV_UIFillAmount::SetAmount(float startAmount, float fillAmount) {
  _startAmount = std::clamp(startAmount, 0.f, 1.f);
  // This is where the arc ends, not its length: start 0.25 and fill 0.75 keep the half turn from
  // three to nine o'clock.
  _fillAmount = std::clamp(fillAmount, 0.f, 1.f);
  MarkDirty();
}
void LV_UIFillAmount::set_startAmount(float v) {
  _startAmount = std::clamp(v, 0.f, 1.f);
  MarkDirty();
}
void LV_UIFillAmount::set_fillAmount(float v) {
  _fillAmount = std::clamp(v, 0.f, 1.f);
  MarkDirty();
}

void LV_UIFillAmount::Init() {
  LV_AUIShaderEffect::Init();
  m_Start = engine::Shader::PropertyToID("_StartAmount");
  m_Fill = engine::Shader::PropertyToID("_FillAmount");
  m_Centre = engine::Shader::PropertyToID("_FillCenter");
}

void LV_UIFillAmount::Start() {
  m_LastPos = transform()->position();
  LV_AUIShaderEffect::Start();
}

void LV_UIFillAmount::CheckApply() {
  const engine::Vector3 now = transform()->position();
  // Must run even when the effect is already dirty, or the same move would cause a second write.
  const bool moved = FollowMovedPosition(now, m_LastPos);
  if (!m_IsDirty && !moved) return;
  m_IsDirty = false;
  Apply();
}

engine::MaterialPtr LV_UIFillAmount::CreateMaterial() { return MakeMaterial(ui_fx::kFillAmount, "UIFillAmount"); }

void LV_UIFillAmount::OnApply(engine::Material& m) {
  const engine::Vector3 c = ToRootCanvasSpace(*m_Graphic.Get(), transform()->position());
  m.SetFloat(m_Start, _startAmount);
  m.SetFloat(m_Fill, _fillAmount);
  m.SetVector(m_Centre, engine::Vector4{c.x, c.y, c.z, 0.f});
}
