/*
 * Connects one label's text with its mesh effect: Awake finds both, and fade changes pass through
 * SetFadeFactor to Apply.
 */
#include "paint/labels/LV_DrawNumberObj.h"

#include "engine/core/scene_object.h"
#include "paint/labels/LV_DrawNumberMgr.h"

void LV_DrawNumberObj::Awake() {
  lb_Num = sceneObject()->GetComponent<engine::Text>();
  numMeshEffect = sceneObject()->GetComponent<LV_DrawNumberEffect>();
  // Copies of the template do not carry the material: every label draws with the manager's label program.
  if (lb_Num && !lb_Num->material()) {
    if (const LV_DrawNumberMgr* mgr = LV_DrawNumberMgr::InstanceNotAutoCreate())
      lb_Num->set_material(mgr->labelMaterial());
  }
}

void LV_DrawNumberObj::SetText(const std::string& text) {
  if (lb_Num) lb_Num->set_text(text);
}

void LV_DrawNumberObj::SetFadeFactor(float factor, bool isInit, bool isReset) {
  if (isInit) {
    m_InitFadeFactor = factor;
    Apply(factor);
  } else if (isReset) {
    if (factor != m_CurrentFadeFactor) Apply(factor);
  } else if (factor != m_CurrentFadeFactor && factor < m_InitFadeFactor) {
    Apply(factor);
  }
}

void LV_DrawNumberObj::Apply(float factor) {
  m_CurrentFadeFactor = factor;
  if (numMeshEffect) numMeshEffect->SetThreshold(factor);
  if (lb_Num) lb_Num->set_vertices_dirty();
  ++m_FadeApplies;
}
