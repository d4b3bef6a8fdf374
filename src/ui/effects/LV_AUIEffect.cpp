/*
 * Drives the particle systems and animations under one object as a single effect. Init gathers
 * them once into handle lists, which Play, Pause and Stop walk, skipping those that no longer
 * exist. Update watches for the end and calls Stop, which also deactivates the object; Play
 * activates it again.
 */
#include "ui/effects/LV_AUIEffect.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "ui/LV_UIHelper.h"

void LV_AUIEffect::Init() {
  if (m_IsInit) return;
  m_IsInit = true;
  LV_UIHelper::SetLayer(transform(), "UI");
  for (engine::ParticleSystem* ps : sceneObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
    m_ParticleSystems.emplace_back(ps);
  for (engine::Animation* a : sceneObject()->GetComponentsInChildren<engine::Animation>(true))
    m_Animations.emplace_back(a);
  // Queue and sorting order are written once, here; later changes to renderInfo have no effect on
  // what was gathered.
  if (!useRenderInfo) return;
  for (engine::MeshRenderer* r : sceneObject()->GetComponentsInChildren<engine::MeshRenderer>(true)) {
    r->sortingOrder = renderInfo.sortingOrder;
    for (const engine::MaterialPtr& m : r->sharedMaterials())
      if (m) m->SetRenderQueue(renderInfo.renderQueue);
  }
  // The particle systems draw through their own sorting order.
  for (const auto& h : m_ParticleSystems)
    if (engine::ParticleSystem* ps = h.Get()) ps->sortingOrder = renderInfo.sortingOrder;
}

void LV_AUIEffect::Play() {
  sceneObject()->SetActive(true);
  // The life time counts from zero on each Play, also when it follows a Pause.
  m_LifeTimer = 0;
  m_IsPlaying = true;
  for (const auto& h : m_ParticleSystems)
    if (engine::ParticleSystem* ps = h.Get()) ps->Play(true);
  for (const auto& h : m_Animations) {
    engine::Animation* a = h.Get();
    if (!a || a->clip.empty()) continue;
    // Pause leaves the clip's speed at 0, so it must return to 1 here or the animation would stand
    // still.
    if (engine::AnimationState* s = a->state(a->clip)) s->speed = 1;
    a->Play();
  }
}

void LV_AUIEffect::Pause() {
  m_IsPlaying = false;
  for (const auto& h : m_ParticleSystems)
    if (engine::ParticleSystem* ps = h.Get()) ps->Pause(true);
  for (const auto& h : m_Animations) {
    engine::Animation* a = h.Get();
    if (!a || a->clip.empty()) continue;
    if (engine::AnimationState* s = a->state(a->clip)) s->speed = 0;
  }
}

void LV_AUIEffect::Stop() {
  // Cleared before the object is deactivated, so that an OnDisable caused by SetActive(false) does
  // not enter Stop again.
  m_IsPlaying = false;
  for (const auto& h : m_ParticleSystems)
    if (engine::ParticleSystem* ps = h.Get())
      ps->Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
  for (const auto& h : m_Animations)
    if (engine::Animation* a = h.Get()) a->Stop();
  sceneObject()->SetActive(false);
  m_LifeTimer = 0;
}

void LV_AUIEffect::OnDisable() {
  // Covers deactivation from outside: a playing effect is still stopped and its particles cleared.
  if (m_IsPlaying) Stop();
}

void LV_AUIEffect::Update() {
  if (checkDisable) CheckDisable(static_cast<float>(engine::Time::Delta()));
}

void LV_AUIEffect::CheckDisable(float deltaTime) {
  // A positive life time decides alone, whatever is still alive: with 2 seconds and steps of 0.5,
  // the fourth update stops the effect. Zero or less selects the checks below.
  if (m_LifeTimeMax > 0) {
    m_LifeTimer += deltaTime;
    if (m_LifeTimer >= m_LifeTimeMax) {
      m_LifeTimer = 0;
      Stop();
    }
    return;
  }
  // One living system or playing animation keeps the effect on; with neither gathered, the first
  // check stops it.
  for (const auto& h : m_ParticleSystems)
    if (engine::ParticleSystem* ps = h.Get(); ps && ps->IsAlive(true)) return;
  for (const auto& h : m_Animations)
    if (engine::Animation* a = h.Get(); a && a->isPlaying()) return;
  Stop();
}
