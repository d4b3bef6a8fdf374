/*
 * Forwards a sorting order to the particle system on the same object, running Init first so that
 * both accessors also work before Awake.
 */
#include "ui/effects/LV_UIEffectRenderSort.h"

#include "engine/core/scene_object.h"

void LV_UIEffectRenderSort::Init() const {
  if (m_IsInit) return;
  // Set before the lookup, so a failed search is not repeated.
  m_IsInit = true;
  m_PSRenderer = engine::Handle<engine::ParticleSystem>(sceneObject()->GetComponent<engine::ParticleSystem>());
}

int LV_UIEffectRenderSort::sortingOrder() const {
  Init();
  const engine::ParticleSystem* ps = m_PSRenderer.Get();
  return ps ? ps->sortingOrder : 0;
}

void LV_UIEffectRenderSort::set_sortingOrder(int order) {
  Init();
  if (engine::ParticleSystem* ps = m_PSRenderer.Get()) ps->sortingOrder = order;
}
