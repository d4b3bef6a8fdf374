#pragma once

#include <memory>

#include "engine/core/vector.h"
#include "engine/render/texture.h"
#include "ui/effects/LV_AUIShaderEffect.h"

// An overlay texture spreading over a graphic from a centre by an amount ("Game/UI/UIDiffuseOverlay": texture
// "_OverlayTex", vector "_CenterPos" = (x, y, 0, 0), float "_Amount"). The bucket tip drives it.
class LV_UIDiffuseOverlay : public LV_AUIShaderEffect {
 public:
  std::shared_ptr<engine::Texture> _OverlayTex;
  engine::Vector2 _CenterNormalizedPos{0.5f, 0.5f};
  float _Amount = 0;

  const std::shared_ptr<engine::Texture>& overlayTex() const { return _OverlayTex; }
  void set_overlayTex(std::shared_ptr<engine::Texture> texture);
  float amount() const { return _Amount; }
  void set_amount(float amount);  // no clamping

 protected:
  void Init() override;
  engine::MaterialPtr CreateMaterial() override;
  void OnApply(engine::Material& material) override;

 private:
  int m_Tex = 0, m_Centre = 0, m_Amount = 0;
};
