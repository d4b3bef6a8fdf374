/*
 * Holds the settings of one or two light bands and writes them to the material. The setters store
 * a value and mark the effect dirty for OnApply, while ChangeAmountFactor goes round both steps
 * and writes the band position straight to the material.
 */
#include "ui/effects/LV_FlowLightProcedural.h"

#include <algorithm>

#include "ui/effects/UiEffectPrograms.h"

void LV_FlowLightProcedural::set_tweenFactor(float v) {
  // Without a layer offset the band's centre is -0.5 + 2 x factor in uv units: 0 gives -0.5, 0.5
  // gives the middle and 1 gives 1.5. Both ends therefore lie outside the graphic.
  _TweenFactor = v;
  MarkDirty();
}
void LV_FlowLightProcedural::set_color(const engine::Color& c) {
  _Color = c;
  MarkDirty();
}
void LV_FlowLightProcedural::set_rotateOffset(float v) {
  _RotateOffset = v;
  MarkDirty();
}
void LV_FlowLightProcedural::set_smooth(float v) {
  _Smooth = std::clamp(v, 0.f, 1.f);
  MarkDirty();
}
void LV_FlowLightProcedural::set_useBlendAdd(bool v) {
  _UseBlendAdd = v;
  MarkDirty();
}
void LV_FlowLightProcedural::set_useLayer2(bool v) {
  _UseLayer2 = v;
  MarkDirty();
}

void LV_FlowLightProcedural::ChangeAmountFactor(float amount) {
  // Needed first, because m_Tween stays 0 until Init has filled it.
  CheckInit();
  // The value lasts until the next OnApply, which writes _TweenFactor over it. Calling one of the
  // setters during such an animation therefore puts the band back at the stored position.
  if (m_Material) m_Material->SetFloat(m_Tween, amount);
}

void LV_FlowLightProcedural::Init() {
  LV_AUIShaderEffect::Init();
  using engine::Shader;
  m_Tween = Shader::PropertyToID("_FlowLightTweenFactor");
  m_Color = Shader::PropertyToID("_FlowLightColor");
  m_Rotate = Shader::PropertyToID("_FlowLightRotateOffset");
  m_SmoothId = Shader::PropertyToID("_FlowLightSmooth");
  m_Off1 = Shader::PropertyToID("_FlowLightOffsetX_1");
  m_W1 = Shader::PropertyToID("_FlowLightWidth_1");
  m_Off2 = Shader::PropertyToID("_FlowLightOffsetX_2");
  m_W2 = Shader::PropertyToID("_FlowLightWidth_2");
}

engine::MaterialPtr LV_FlowLightProcedural::CreateMaterial() {
  return MakeMaterial(ui_fx::kFlowLightProcedural, "UIFlowLightProcedural");
}

void LV_FlowLightProcedural::OnApply(engine::Material& m) {
  m.SetFloat(m_Tween, _TweenFactor);
  m.SetColor(m_Color, _Color);
  m.SetFloat(m_Rotate, _RotateOffset);
  m.SetFloat(m_SmoothId, _Smooth);
  m.SetFloat(m_Off1, _layer1.offsetX);
  m.SetFloat(m_W1, _layer1.width);
  // The second band's numbers matter only under its keyword, so they are skipped when it is off.
  // The layer fields have no setters, so a change to them needs MarkDirty to reach the material.
  if (_UseLayer2) {
    m.EnableKeyword("USE_LAYER2");
    m.SetFloat(m_Off2, _layer2.offsetX);
    m.SetFloat(m_W2, _layer2.width);
  } else {
    m.DisableKeyword("USE_LAYER2");
  }
  if (_UseBlendAdd) m.EnableKeyword("USE_BLEND_ADD");
  else m.DisableKeyword("USE_BLEND_ADD");
}
