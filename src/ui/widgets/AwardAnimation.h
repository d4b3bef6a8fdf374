#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/vector.h"

// What the reward glow moves: a light whose sweep position is one number (the procedural flow light implements it).
class LV_IAmountFactorTarget {
 public:
  virtual ~LV_IAmountFactorTarget() = default;
  virtual void ChangeAmountFactor(float amount) = 0;
};

// A light sweep across a reward, repeated: sweep (part 0), full with particles (part 1), rest (interval), after a
// random start delay.
class AwardAnimation : public engine::Behaviour {
 public:
  enum Status { kSweeping = 0, kFull = 1, kResting = 2 };

  engine::Handle<engine::SceneObject> m_particleObj;
  engine::Handle<engine::Component> m_light;    // a component implementing LV_IAmountFactorTarget
  engine::Vector2 m_delayFactor{0.f, 0.f};      // shortest and longest start delay
  engine::Vector2 m_animationFactor{0.f, 1.f};  // light position at rest and at full
  float m_animationPart0Time = 0.5f;
  float m_animationPart1Time = 1.f;
  float m_intervalTime = 2.f;

  void SetLVAmount(float amount);
  int status() const { return m_status; }
  float delayTime() const { return m_delayTime; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void SetLight(float amount);
  void SetParticles(bool shown);

  bool m_animationRun = false;
  float m_delayTime = 0.f;
  float m_totalTime = 0.f;
  float m_timer = 0.f;
  int m_status = kSweeping;
};
