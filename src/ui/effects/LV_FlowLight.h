#pragma once

#include <memory>

#include "engine/core/vector.h"
#include "engine/render/texture.h"
#include "ui/effects/FlowLightCurve.h"
#include "ui/effects/LV_AUIShaderEffect.h"

// A light texture swept across a graphic on a curve, in a loop of sweep and pause ("Game/UI/UIFlowLight":
// "_FlowLightTex", "_FlowLightMultiplier" written when dirty; "_OffsetX" written every frame of a sweep). With the
// defaults one sweep takes 1 s from offset -1 to 1, then a 0.5 s pause.
class LV_FlowLight : public LV_AUIShaderEffect {
 public:
  enum class State { Scroll = 0, Wait = 1 };

  std::shared_ptr<engine::Texture> m_FlowLightTex;
  float m_Multiplier = 1;
  float m_ScrollSpeedX = 1;  // curve time units per second
  FlowLightCurve m_ScrollCurve = FlowLightCurve::EaseInOut();
  engine::Vector2 m_OffsetMinMax{-1.f, 1.f};
  float m_ScrollWaitInterval = 0.5f;

  State state() const { return m_State; }
  float samplerFactor() const { return m_SamplerFactor; }
  float lastKeyframeTime() const { return m_LastKeyframeTime; }

  void Start() override;
  void Update() override;

 protected:
  void Init() override;
  engine::MaterialPtr CreateMaterial() override;
  void OnApply(engine::Material& material) override;

 private:
  float m_LastKeyframeTime = 1, m_SamplerFactor = 0, m_WaitTimer = 0;
  State m_State = State::Scroll;
  int m_Tex = 0, m_Mult = 0, m_Offset = 0;
};
