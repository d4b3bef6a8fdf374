#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/fx/animation.h"
#include "engine/fx/particle_system.h"
#include "engine/render/color.h"

// A visual effect made of particle systems and clip animations on its object and children: Play shows it, and
// it stops (and hides) itself after its life time, or once its particles and animations have ended.
class LVEffect : public engine::Behaviour {
 public:
  bool checkDisable = true;
  bool m_IsBillboard = false;
  float m_LifeTimeMax = -1;  // seconds; 0 or less: until particles and animations end

  virtual void Init();
  void Play();
  void Pause();
  void Stop();
  void SetLifeTimeMax(float time) { m_LifeTimeMax = time; }
  void SetColor(const engine::Color& colour);
  bool IsPlaying() const { return m_IsPlaying; }
  float lifeTimer() const { return m_LifeTimer; }

  void Awake() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;

 protected:
  virtual void CheckDisable(float deltaTime);
  virtual void OnPlay() {}
  virtual void OnStop() {}

 private:
  void StopInternal(bool deactivate);

  float m_LifeTimer = 0;
  std::vector<engine::Handle<engine::ParticleSystem>> m_ParticleSystems;
  std::vector<engine::Handle<engine::Animation>> m_Animations;
  bool m_IsInit = false;
  bool m_IsPlaying = false;
  bool in_disable_ = false;
};
