#pragma once

#include "engine/render/color.h"
#include "ui/effects/LV_AUIShaderEffect.h"

// One or two computed light bands across a graphic whose position is driven from outside
// ("Game/UI/UIFlowLightProcedural"; keywords "USE_LAYER2", "USE_BLEND_ADD"). The finish panel animates tweenFactor,
// the award animation ChangeAmountFactor.
class LV_FlowLightProcedural : public LV_AUIShaderEffect {
 public:
  struct FlowLightLayerInfo {
    float offsetX = 0, width = 0.05f;
  };

  float _TweenFactor = 0;
  engine::Color _Color{1, 1, 1, 0.8f};
  float _RotateOffset = 0.5f, _Smooth = 0.03f;
  bool _UseBlendAdd = false, _UseLayer2 = false;
  FlowLightLayerInfo _layer1, _layer2;

  float tweenFactor() const { return _TweenFactor; }
  void set_tweenFactor(float v);  // no clamping
  const engine::Color& color() const { return _Color; }
  void set_color(const engine::Color& c);
  float rotateOffset() const { return _RotateOffset; }
  void set_rotateOffset(float v);  // no clamping
  float smooth() const { return _Smooth; }
  void set_smooth(float v);  // 0..1
  bool useBlendAdd() const { return _UseBlendAdd; }
  void set_useBlendAdd(bool v);
  bool useLayer2() const { return _UseLayer2; }
  void set_useLayer2(bool v);
  // Writes "_FlowLightTweenFactor" into the material at once, without storing it.
  void ChangeAmountFactor(float amount);

 protected:
  void Init() override;
  engine::MaterialPtr CreateMaterial() override;
  void OnApply(engine::Material& material) override;

 private:
  int m_Tween = 0, m_Color = 0, m_Rotate = 0, m_SmoothId = 0, m_Off1 = 0, m_W1 = 0, m_Off2 = 0, m_W2 = 0;
};
