#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/fx/animation.h"
#include "engine/fx/particle_system.h"

// A particle and animation effect placed inside a window (a burst of stars, a glow) that switches itself off when it
// is over: after its life time when it has one, otherwise once no particle system is alive and no animation plays.
class LV_AUIEffect : public engine::Behaviour {
 public:
  struct RenderInfo {
    int renderQueue = 10001, sortingOrder = 0;
  };

  // Set on the template.
  bool useRenderInfo = false;
  RenderInfo renderInfo;
  bool checkDisable = true;
  bool m_IsBillboard = false;

  void Play();
  void Pause();
  void Stop();
  void SetLifeTimeMax(float time) { m_LifeTimeMax = time; }
  bool IsPlaying() const { return m_IsPlaying; }

  void Awake() override { Init(); }
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override {}

 protected:
  virtual void Init();
  virtual void CheckDisable(float deltaTime);

 private:
  float m_LifeTimeMax = -1, m_LifeTimer = 0;
  std::vector<engine::Handle<engine::ParticleSystem>> m_ParticleSystems;
  std::vector<engine::Handle<engine::Animation>> m_Animations;
  bool m_IsInit = false, m_IsPlaying = false;
};
