/*
 * Carries a changed value from a setter to the material: the setter marks dirty, the pre-render
 * callback runs CheckApply, and Apply calls the derived OnApply. Start and ApplyImmediate write
 * without waiting for the mark.
 */
#include "ui/effects/LV_AUIShaderEffect.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

void ReleaseEffectMaterial(engine::Graphic* graphic, const engine::MaterialPtr& material) {
  if (graphic && material && graphic->material() == material) graphic->set_material(nullptr);
}

engine::MaterialPtr LV_AUIShaderEffect::MakeMaterial(std::string_view shaderName, std::string_view materialName) {
  engine::MaterialPtr m = engine::Material::Create(shaderName);
  if (m) m->SetName(std::string(materialName));
  return m;
}

void LV_AUIShaderEffect::CheckInit() {
  if (m_IsInit) return;
  // Set before Init runs, so a CheckInit reached from within Init returns at once.
  m_IsInit = true;
  Init();
}

void LV_AUIShaderEffect::Init() {
  if (!m_Graphic) m_Graphic = engine::Handle<engine::Graphic>(sceneObject()->GetComponent<engine::Graphic>());
  // When creation is refused, m_Material stays empty and Apply does nothing.
  if (CanCreateNewMaterial()) m_Material = CreateMaterial();
  if (m_Material && m_Graphic) m_Graphic->set_material(m_Material);
}

void LV_AUIShaderEffect::CheckApply() {
  if (!m_IsDirty) return;
  // Cleared before writing, so a MarkDirty made during OnApply survives for the next callback.
  m_IsDirty = false;
  Apply();
}

void LV_AUIShaderEffect::ApplyImmediate() {
  CheckInit();
  m_IsDirty = false;
  Apply();
}

void LV_AUIShaderEffect::Apply() {
  engine::Graphic* g = m_Graphic.Get();
  if (!m_Material || !g) return;
  OnApply(*m_Material);
  ++m_ApplyCount;
  g->set_material_dirty();
}

void LV_AUIShaderEffect::Start() {
  m_IsDirty = false;
  Apply();
}

void LV_AUIShaderEffect::OnEnable() {
  engine::Handle<LV_AUIShaderEffect> self(this);
  m_PreRender.Subscribe([self](UICamera&) {
    if (LV_AUIShaderEffect* e = self.Get()) e->CheckApply();
  });
}

void LV_AUIShaderEffect::OnDisable() { m_PreRender.Unsubscribe(); }

void LV_AUIShaderEffect::OnDestroy() {
  m_PreRender.Unsubscribe();
  // The graphic must let go before the component drops its own reference, since the comparison
  // needs the material pointer.
  ReleaseEffectMaterial(m_Graphic.Get(), m_Material);
  m_Material.reset();
}
