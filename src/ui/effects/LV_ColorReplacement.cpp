/*
 * Keeps a switch and a ramp texture and sends them to one of two places: a sibling component on
 * the same scene object that implements IOtherColorReplacement, or this effect's own material. The
 * property accessors look for the sibling on every call and fall back to the fields here when
 * there is none. On that fallback path a setter marks the effect dirty, and OnApply writes the
 * fields into the material.
 */
#include "ui/effects/LV_ColorReplacement.h"

#include "engine/core/scene_object.h"
#include "ui/effects/UiEffectPrograms.h"

IOtherColorReplacement* LV_ColorReplacement::Other() const {
  // The result is not cached, so a sibling added or removed later is noticed at the next call.
  // With several matches the first in component order wins.
  for (const auto& c : sceneObject()->components())
    if (auto* other = dynamic_cast<IOtherColorReplacement*>(c.get())) return other;
  return nullptr;
}

bool LV_ColorReplacement::replacementEnable() const {
  if (IOtherColorReplacement* o = Other()) return o->replacementEnable();
  return _Enable;
}
void LV_ColorReplacement::set_replacementEnable(bool enable) {
  if (IOtherColorReplacement* o = Other()) return o->set_replacementEnable(enable);
  _Enable = enable;
  MarkDirty();
}
std::shared_ptr<engine::Texture> LV_ColorReplacement::colorReplacementTex() const {
  if (IOtherColorReplacement* o = Other()) return o->colorReplacementTex();
  return _ColorReplacementTex;
}
void LV_ColorReplacement::set_colorReplacementTex(std::shared_ptr<engine::Texture> texture) {
  if (IOtherColorReplacement* o = Other()) return o->set_colorReplacementTex(std::move(texture));
  _ColorReplacementTex = std::move(texture);
  MarkDirty();
}

void LV_ColorReplacement::OnEditorValidate() {
  IOtherColorReplacement* o = Other();
  if (!o) return;
  // Reads the fields directly, because the getters would return the sibling's own values and
  // nothing would be copied.
  o->set_replacementEnable(_Enable);
  o->set_colorReplacementTex(_ColorReplacementTex);
  o->ApplyImmediate();
}

void LV_ColorReplacement::Init() {
  LV_AUIShaderEffect::Init();
  m_Tex = engine::Shader::PropertyToID("_ColorReplacementTex");
}

engine::MaterialPtr LV_ColorReplacement::CreateMaterial() {
  return MakeMaterial(ui_fx::kColorReplacement, "UIColorReplacement");
}

void LV_ColorReplacement::OnApply(engine::Material& m) {
  if (_Enable) {
    m.SetTexture(m_Tex, _ColorReplacementTex);
    m.EnableKeyword("USE_COLOR_REPLACEMENT");
  } else {
    m.DisableKeyword("USE_COLOR_REPLACEMENT");
  }
}
