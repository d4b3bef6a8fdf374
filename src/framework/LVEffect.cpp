/*
 * Gathers the particle systems and animations under its object once, then plays, pauses and stops
 * them as a group. Play shows the object and restarts the life timer; Update then calls
 * CheckDisable, which ends in Stop when the time is up or nothing is running any more. The parts
 * are held by handles, and each is tested before use because it may have been destroyed meanwhile.
 */
#include "framework/LVEffect.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "framework/pools/ObjectPool.h"

void LVEffect::Awake() { Init(); }

void LVEffect::Init() {
  // Reached from Awake and also from Play and SetColor, whichever comes first; the flag keeps the
  // lists from being filled twice. Children added later are not picked up.
  if (m_IsInit) return;
  m_IsInit = true;
  for (engine::ParticleSystem* ps : sceneObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    m_ParticleSystems.emplace_back(ps);
  }
  for (engine::Animation* a : sceneObject()->GetComponentsInChildren<engine::Animation>(true)) {
    m_Animations.emplace_back(a);
  }
}

void LVEffect::Play() {
  Init();
  SetActiveIfChanged(sceneObject(), true);
  m_LifeTimer = 0;
  m_IsPlaying = true;
  for (const auto& h : m_ParticleSystems) {
    if (engine::ParticleSystem* ps = h.Get()) ps->Play(true);
  }
  for (const auto& h : m_Animations) {
    engine::Animation* a = h.Get();
    if (!a || a->clip.empty()) continue;
    // Pause leaves clip speeds at 0, so without this the clip would start again but stand still.
    if (engine::AnimationState* s = a->state(a->clip)) s->speed = 1;
    a->Play();
  }
  OnPlay();
}

void LVEffect::Pause() {
  m_IsPlaying = false;
  for (const auto& h : m_ParticleSystems) {
    if (engine::ParticleSystem* ps = h.Get()) ps->Pause(true);
  }
  for (const auto& h : m_Animations) {
    engine::Animation* a = h.Get();
    if (!a) continue;
    for (const engine::AnimationClip& c : a->clips) {
      if (engine::AnimationState* s = a->state(c.name)) s->speed = 0;
    }
  }
}

void LVEffect::Stop() { StopInternal(true); }

void LVEffect::StopInternal(bool deactivate) {
  // Cleared before the object is hidden, so an OnDisable caused by that finds nothing playing and
  // does not stop the effect a second time.
  m_IsPlaying = false;
  for (const auto& h : m_ParticleSystems) {
    if (engine::ParticleSystem* ps = h.Get())
      ps->Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
  }
  for (const auto& h : m_Animations) {
    if (engine::Animation* a = h.Get()) a->Stop();
  }
  // Inside the disable hook the object is already on its way out; activating again there would nest.
  if (deactivate) SetActiveIfChanged(sceneObject(), false);
  m_LifeTimer = 0;
  OnStop();
}

void LVEffect::SetColor(const engine::Color& colour) {
  Init();
  for (const auto& h : m_ParticleSystems) {
    if (engine::ParticleSystem* ps = h.Get()) ps->startColor = colour;
  }
}

void LVEffect::OnDisable() {
  // An object hidden from outside while playing still has its particles cleared and OnStop called.
  if (m_IsPlaying) StopInternal(false);
}

void LVEffect::Update() {
  if (checkDisable) CheckDisable(static_cast<float>(engine::Time::Delta()));
}

void LVEffect::CheckDisable(float deltaTime) {
  // With a life time set, the timer alone decides, even while particles are alive: a limit of 2
  // with frames of 0.5 seconds stops the effect on the fourth frame.
  if (m_LifeTimeMax > 0) {
    m_LifeTimer += deltaTime;
    if (m_LifeTimer >= m_LifeTimeMax) {
      Stop();
      m_LifeTimer = 0;
    }
    return;
  }
  // One living particle system or playing animation keeps the whole effect going.
  for (const auto& h : m_ParticleSystems) {
    if (const engine::ParticleSystem* ps = h.Get(); ps && ps->IsAlive(true)) return;
  }
  for (const auto& h : m_Animations) {
    if (const engine::Animation* a = h.Get(); a && a->isPlaying()) return;
  }
  Stop();
}

void LVEffect::LateUpdate() {
  if (!m_IsBillboard) return;
  // Copies the camera's rotation instead of aiming at its position, so the effect stays parallel
  // to the view plane.
  if (engine::Camera* cam = engine::Camera::main()) transform()->SetRotation(cam->transform()->rotation());
}
