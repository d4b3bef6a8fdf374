/*
 * Turns a progress value and a direction into a visible span from start to end, and writes it to
 * the foreground's material. Recompute derives the span and marks it dirty; OnPreRender then
 * measures the foreground's rectangle and writes everything in one go. Start runs Recompute once,
 * so the first write reflects the direction set by then.
 */
#include "ui/effects/LVProgressMask.h"

#include "engine/canvas/rect_transform.h"
#include "ui/effects/LV_AUIShaderEffect.h"
#include "ui/effects/RootCanvasSpace.h"
#include "ui/effects/UiEffectPrograms.h"

// The value is stored unclamped; callers pass a fraction from 0 to 1.
void LVProgressMask::set_value(float v) {
  if (v == m_Value) return;
  m_Value = v;
  Recompute();
}

void LVProgressMask::Recompute() {
  // Reversed directions anchor the span at 1 instead of 0: a value of 0.3 gives 0.7 to 1 for
  // Right_To_Left, but 0 to 0.3 for Left_To_Right.
  if (direction == DirectionType::Right_To_Left || direction == DirectionType::Top_To_Bottom) {
    m_StartValue = 1.f - m_Value;
    m_EndValue = 1.f;
  } else {
    m_StartValue = 0.f;
    m_EndValue = m_Value;
  }
  m_IsDirty = true;
}

void LVProgressMask::Awake() {
  m_StartId = engine::Shader::PropertyToID("_StartValue");
  m_EndId = engine::Shader::PropertyToID("_EndValue");
  m_RectId = engine::Shader::PropertyToID("_Rect");
  m_Material = engine::Material::Create(ui_fx::kProgressMask);
}

void LVProgressMask::Start() {
  if (engine::Graphic* g = foreground.Get(); g && m_Material) g->set_material(m_Material);
  Recompute();
}

void LVProgressMask::OnEnable() {
  engine::Handle<LVProgressMask> self(this);
  m_PreRender.Subscribe(
      [self](UICamera&) {
        if (LVProgressMask* m = self.Get()) m->OnPreRender();
      },
      true);
}

void LVProgressMask::OnDisable() { m_PreRender.Unsubscribe(); }

void LVProgressMask::OnPreRender() {
  if (!m_IsDirty) return;
  m_IsDirty = false;
  engine::Graphic* g = foreground.Get();
  if (!g || !m_Material) return;
  engine::Vector4 rect{0, 0, 0, 0};
  // The corners are measured only when a write is due; moving the foreground does not set the
  // dirty mark by itself. Without a rect transform the rectangle stays all zero.
  if (engine::RectTransform* rt = g->rect_transform()) {
    const auto corners = rt->world_corners();  // bottom-left, top-left, top-right, bottom-right
    const engine::Vector3 bl = ToRootCanvasSpace(*g, corners[0]), tr = ToRootCanvasSpace(*g, corners[2]);
    rect = {bl.x, bl.y, tr.x, tr.y};
  }
  m_Material->SetFloat(m_StartId, m_StartValue);
  m_Material->SetFloat(m_EndId, m_EndValue);
  m_Material->SetVector(m_RectId, rect);
  const bool vertical = direction == DirectionType::Bottom_To_Top || direction == DirectionType::Top_To_Bottom;
  // The material keeps its keywords between writes, so the opposite one is switched off explicitly
  // and just one direction stays active.
  if (vertical) {
    m_Material->EnableKeyword("_DIRECTION_VERTICLE");
    m_Material->DisableKeyword("_DIRECTION_HORIZONTAL");
  } else {
    m_Material->EnableKeyword("_DIRECTION_HORIZONTAL");
    m_Material->DisableKeyword("_DIRECTION_VERTICLE");
  }
}

void LVProgressMask::OnDestroy() {
  m_PreRender.Unsubscribe();
  ReleaseEffectMaterial(foreground.Get(), m_Material);
  m_Material.reset();
}
