/*
 * Hands a corner radius, an edge smoothing and the rectangle's proportions to the material. The
 * setters clamp to 0..1 and mark the effect dirty, while OnApply measures the proportions afresh
 * at each write instead of storing them.
 */
#include "ui/effects/LV_CornerRadius_Rectangle.h"

#include <algorithm>

#include "engine/canvas/rect_transform.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "ui/effects/UiEffectPrograms.h"

void LV_CornerRadius_Rectangle::set_cornerRadius(float v) {
  _cornerRadius = std::clamp(v, 0.f, 1.f);
  MarkDirty();
}
void LV_CornerRadius_Rectangle::set_smooth(float v) {
  _smooth = std::clamp(v, 0.f, 1.f);
  MarkDirty();
}

float LV_CornerRadius_Rectangle::Aspect() const {
  auto* rt = sceneObject()->GetComponent<engine::RectTransform>();
  if (!rt) return 1.f;
  const engine::Vector3 scale = transform()->lossyScale();
  const engine::Rect r = rt->rect();
  // A 200 x 50 rectangle at scale (1, 1) gives 200 / 50 = 4, and at scale (1, 2) it gives 200 /
  // 100 = 2. A scale that is negative on one axis gives a negative ratio, which
  // CornerRadiusRectangle replaces by 1.
  const float den = scale.y * r.height;
  return den == 0.f ? 1.f : scale.x * r.width / den;
}

void LV_CornerRadius_Rectangle::Init() {
  LV_AUIShaderEffect::Init();
  m_Radius = engine::Shader::PropertyToID("_CornerRadius");
  m_Smooth = engine::Shader::PropertyToID("_CornerSmooth");
  m_Aspect = engine::Shader::PropertyToID("_Aspect");
}

engine::MaterialPtr LV_CornerRadius_Rectangle::CreateMaterial() {
  return MakeMaterial(ui_fx::kCornerRadiusRectangle, "UICornerRadius_Rectangle");
}

void LV_CornerRadius_Rectangle::OnApply(engine::Material& m) {
  m.SetFloat(m_Radius, _cornerRadius);
  m.SetFloat(m_Smooth, _smooth);
  m.SetFloat(m_Aspect, Aspect());
}
