/*
 * Stores an overlay texture, a centre and an amount, and writes all three to the material once the
 * effect is marked dirty. The centre has no setter, so changing it needs a MarkDirty as well.
 */
#include "ui/effects/LV_UIDiffuseOverlay.h"

#include "ui/effects/UiEffectPrograms.h"

void LV_UIDiffuseOverlay::set_overlayTex(std::shared_ptr<engine::Texture> texture) {
  _OverlayTex = std::move(texture);
  MarkDirty();
}

void LV_UIDiffuseOverlay::set_amount(float amount) {
  // The disc's radius is 1.5 x amount: 0.4 gives 0.6, with the overlay at full weight up to 0.55
  // from the centre and fading out by 0.6.
  _Amount = amount;
  MarkDirty();
}

void LV_UIDiffuseOverlay::Init() {
  LV_AUIShaderEffect::Init();
  m_Tex = engine::Shader::PropertyToID("_OverlayTex");
  m_Centre = engine::Shader::PropertyToID("_CenterPos");
  m_Amount = engine::Shader::PropertyToID("_Amount");
}

engine::MaterialPtr LV_UIDiffuseOverlay::CreateMaterial() {
  return MakeMaterial(ui_fx::kDiffuseOverlay, "UIDiffuseOverlay");
}

void LV_UIDiffuseOverlay::OnApply(engine::Material& m) {
  m.SetTexture(m_Tex, _OverlayTex);
  m.SetVector(m_Centre, engine::Vector4{_CenterNormalizedPos.x, _CenterNormalizedPos.y, 0.f, 0.f});
  m.SetFloat(m_Amount, _Amount);
}
