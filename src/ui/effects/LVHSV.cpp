/*
 * Holds four colour values and writes them to the effect's own material. Setters only store and
 * mark dirty; the base class later calls OnApply, which sends all four together, even when one
 * changed.
 */
#include "ui/effects/LVHSV.h"

#include <algorithm>

#include "ui/effects/UiEffectPrograms.h"

namespace {
// Keeps single-value input in range: set_hue(1.5) stores 1 and set_hue(-0.2) stores 0.
float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
}  // namespace

void LVHSV::set_hue(float v) {
  _Hue = Clamp01(v);
  MarkDirty();
}
void LVHSV::set_saturation(float v) {
  _Saturation = Clamp01(v);
  MarkDirty();
}
void LVHSV::set_value(float v) {
  _Value = Clamp01(v);
  MarkDirty();
}
void LVHSV::set_colorAddition(float v) {
  _ColorAddition = Clamp01(v);
  MarkDirty();
}

LVHSVCol LVHSV::hsvColor() const {
  LVHSVCol c;
  c.H = _Hue, c.S = _Saturation, c.V = _Value, c.colorAddition = _ColorAddition;
  return c;
}

void LVHSV::set_hsvColor(const LVHSVCol& c) {
  _Hue = c.H, _Saturation = c.S, _Value = c.V, _ColorAddition = c.colorAddition;
  MarkDirty();
}

void LVHSV::Init() {
  // The base makes the material and hands it to the graphic; the ids below are needed only later,
  // when OnApply runs.
  LV_AUIShaderEffect::Init();
  m_H = engine::Shader::PropertyToID("_H");
  m_S = engine::Shader::PropertyToID("_S");
  m_V = engine::Shader::PropertyToID("_V");
  m_Add = engine::Shader::PropertyToID("_ColorAddition");
}

engine::MaterialPtr LVHSV::CreateMaterial() { return MakeMaterial(ui_fx::kHsv, "UIHSV"); }

void LVHSV::OnApply(engine::Material& m) {
  m.SetFloat(m_H, _Hue);
  m.SetFloat(m_S, _Saturation);
  m.SetFloat(m_V, _Value);
  m.SetFloat(m_Add, _ColorAddition);
}
