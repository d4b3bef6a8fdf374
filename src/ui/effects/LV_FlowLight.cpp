/*
 * Runs a two-state loop that slides a light texture across a graphic. In Scroll, Update advances a
 * position along the curve and writes the resulting offset straight into the material; in Wait it
 * counts out the pause. The texture and its multiplier take the other path, through the dirty mark
 * and OnApply.
 */
#include "ui/effects/LV_FlowLight.h"

#include <algorithm>

#include "engine/core/time.h"
#include "ui/effects/UiEffectPrograms.h"

void LV_FlowLight::Init() {
  LV_AUIShaderEffect::Init();
  m_Tex = engine::Shader::PropertyToID("_FlowLightTex");
  m_Mult = engine::Shader::PropertyToID("_FlowLightMultiplier");
  m_Offset = engine::Shader::PropertyToID("_OffsetX");
}

engine::MaterialPtr LV_FlowLight::CreateMaterial() { return MakeMaterial(ui_fx::kFlowLight, "UIFlowLight"); }

void LV_FlowLight::Start() {
  // The sweep length is read here once; an empty curve leaves it at 1.
  if (!m_ScrollCurve.empty()) m_LastKeyframeTime = m_ScrollCurve.lastKeyTime();
  MarkDirty();
}

void LV_FlowLight::OnApply(engine::Material& m) {
  m.SetTexture(m_Tex, m_FlowLightTex);
  m.SetFloat(m_Mult, m_Multiplier);
}

void LV_FlowLight::Update() {
  if (!m_Material || !m_Graphic || m_ScrollCurve.empty()) return;
  const float dt = static_cast<float>(engine::Time::Delta());
  if (m_State == State::Scroll) {
    m_SamplerFactor += m_ScrollSpeedX * dt;
    if (m_SamplerFactor > m_LastKeyframeTime) {
      // Returns without writing an offset, so the last one written stays in the material during
      // the pause.
      m_SamplerFactor = 0;
      m_State = State::Wait;
      return;
    }
    const float k = std::clamp(m_ScrollCurve.Evaluate(m_SamplerFactor), 0.f, 1.f);
    // With the default range -1..1, k = 0.25 gives -1 + 0.25 x 2 = -0.5.
    m_Material->SetFloat(m_Offset, m_OffsetMinMax.x + k * (m_OffsetMinMax.y - m_OffsetMinMax.x));
  } else {
    m_WaitTimer += dt;
    if (m_WaitTimer >= m_ScrollWaitInterval) {
      m_WaitTimer = 0;
      m_State = State::Scroll;
    }
  }
}
