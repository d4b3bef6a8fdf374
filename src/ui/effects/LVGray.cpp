/*
 * Switches a graphic between the one shared grey material and none; the enabled state and the flag
 * together decide which, and both routes end in ApplyToGraphic.
 */
#include "ui/effects/LVGray.h"

#include "engine/core/scene_object.h"
#include "ui/effects/UiEffectPrograms.h"

const engine::MaterialPtr& LVGray::SharedMaterial() {
  static engine::MaterialPtr shared;
  // A world reset may bring a new program registry: the shared material follows the current program.
  const engine::Shader* program = engine::Shader::Find(ui_fx::kGray);
  // Graphics that hold the previous material keep it until their own next ApplyToGraphic(true).
  if (!shared || shared->shader() != program) {
    shared = program ? engine::Material::Create(program) : nullptr;
    if (shared) shared->SetName("UIGray");
  }
  return shared;
}

void LVGray::set_useGray(bool use) {
  if (use == m_UseGray) return;
  m_UseGray = use;
  // While disabled only the flag is stored; OnEnable applies it later.
  if (IsActiveAndEnabled()) ApplyToGraphic(m_UseGray);
}

void LVGray::Awake() {
  SharedMaterial();
  if (!m_Graphic) m_Graphic = engine::Handle<engine::Graphic>(sceneObject()->GetComponent<engine::Graphic>());
}

void LVGray::OnEnable() { ApplyToGraphic(m_UseGray); }
// Passes false without touching m_UseGray, so enabling again restores the grey.
void LVGray::OnDisable() { ApplyToGraphic(false); }

void LVGray::ApplyToGraphic(bool gray) {
  engine::Graphic* g = m_Graphic.Get();
  if (!g) return;
  g->set_material(gray ? SharedMaterial() : nullptr);
}
