/*
 * Drives a light and a particle object from one running timer, which Update turns into a position
 * within a repeating period. The light and particles are switched on a change of phase, while the
 * sweep also moves the light each frame. Awake fixes the delay and the period, so part times
 * changed later do not alter the period.
 */
#include "ui/widgets/AwardAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

void AwardAnimation::Awake() {
  // Delays of 1 and 3 with a draw of 50 give 2.
  m_delayTime =
      m_delayFactor.x + (m_delayFactor.y - m_delayFactor.x) * static_cast<float>(engine::Random::Range(0, 100)) / 100.f;
  m_totalTime = m_animationPart0Time + m_animationPart1Time + m_intervalTime;
  m_timer = 0.f;
  m_status = kSweeping;
  SetLight(m_animationFactor.x);
}

void AwardAnimation::OnEnable() {
  m_animationRun = true;
  SetLight(m_animationFactor.x);
  SetParticles(false);
}

// The timer is kept, so enabling again resumes at the same point of the cycle.
void AwardAnimation::OnDisable() { m_animationRun = false; }

void AwardAnimation::SetLVAmount(float amount) { SetLight(amount); }

void AwardAnimation::SetLight(float amount) {
  if (auto* light = dynamic_cast<LV_IAmountFactorTarget*>(m_light.Get())) light->ChangeAmountFactor(amount);
}

void AwardAnimation::SetParticles(bool shown) {
  if (engine::SceneObject* o = m_particleObj.Get()) o->SetActive(shown);
}

void AwardAnimation::Update() {
  if (!m_animationRun) return;
  m_timer += static_cast<float>(engine::Time::Delta());
  if (m_timer <= m_delayTime || !(m_totalTime > 0.f)) return;  // a period of 0 would never leave its phase
  // With the default times the period is 3.5 s, so 4 s after the delay p is 0.5 and the full part
  // begins.
  const float p = std::fmod(m_timer - m_delayTime, m_totalTime);
  const float rest = m_animationFactor.x, full = m_animationFactor.y;
  if (p < m_animationPart0Time) {
    if (m_status != kSweeping) {
      SetLight(rest);
      m_status = kSweeping;
    } else {
      SetLight(rest + (full - rest) * std::clamp(p / m_animationPart0Time, 0.f, 1.f));
    }
  } else if (p < m_animationPart0Time + m_animationPart1Time) {
    if (m_status != kFull) {
      SetLight(full);
      SetParticles(true);
      m_status = kFull;
    }
  } else if (m_status != kResting) {
    SetLight(rest);
    SetParticles(false);
    m_status = kResting;
  }
}
