/*
 * Draws a veil with a rectangular opening and decides which touches the veil catches. SetRectMask
 * stores the opening for both uses: hit tests read it at once, while the material gets it at the
 * next pre-render callback. Awake makes the material, Start puts it on the graphic, and OnDestroy
 * takes it back.
 */
#include "ui/effects/LVMask.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/render/render_target.h"
#include "ui/effects/LV_AUIShaderEffect.h"
#include "ui/effects/UiEffectPrograms.h"

// Arguments are viewport fractions with the origin at the bottom left, so up must exceed down and
// right must exceed left, or no point counts as inside.
void LVMask::SetRectMask(float left, float right, float up, float down) {
  m_RectMask = {left, right, up, down};
  m_IsDirty = true;
}

engine::Color LVMask::color() const {
  engine::Graphic* g = m_Graphic.Get();
  return g ? g->color() : engine::Color::White();
}
void LVMask::set_color(const engine::Color& c) {
  if (engine::Graphic* g = m_Graphic.Get()) g->set_color(c);
}
float LVMask::alpha() const { return color().a; }
void LVMask::set_alpha(float a) {
  engine::Graphic* g = m_Graphic.Get();
  if (!g) return;
  engine::Color c = g->color();
  c.a = std::clamp(a, 0.f, 1.f);
  g->set_color(c);
}

bool LVMask::IsRaycastLocationValid(engine::Vector2 screen) const {
  if (m_FullRaycastLocationValid) return true;
  // Overlay canvases have no event camera: the viewport is the screen.
  const float w = static_cast<float>(engine::ScreenTarget::width()),
              h = static_cast<float>(engine::ScreenTarget::height());
  // Without a screen size there is nothing to divide by, so the veil catches the touch.
  if (w <= 0 || h <= 0) return true;
  const float x = screen.x / w, y = screen.y / h;
  const RectMaskInfo& r = m_RectMask;
  // Edges belong to the veil because the comparisons are strict. On a 1000 x 500 screen with the
  // opening (0.2, 0.6, 0.8, 0.4), a touch at (500, 300) becomes (0.5, 0.6) and passes through; one
  // at (600, 300) has x = 0.6 and is caught.
  const bool inOpening = r.left < x && x < r.right && r.down < y && y < r.up;
  return !inOpening;
}

void LVMask::Awake() {
  m_RectMaskId = engine::Shader::PropertyToID("_RectMask");
  if (!m_Graphic) m_Graphic = engine::Handle<engine::Graphic>(sceneObject()->GetComponent<engine::Graphic>());
  engine::MaterialPtr m = engine::Material::Create(ui_fx::kMask);
  if (m) m->SetName("UIMask");
  m_Material = std::move(m);
}

void LVMask::Start() {
  if (engine::Graphic* g = m_Graphic.Get(); g && m_Material) g->set_material(m_Material);
}

void LVMask::OnEnable() {
  engine::Handle<LVMask> self(this);
  m_PreRender.Subscribe(
      [self](UICamera&) {
        // The handle is resolved on each call, so a callback that outlives the component does
        // nothing.
        if (LVMask* m = self.Get()) m->OnPreRender();
      },
      true);
}

void LVMask::OnDisable() { m_PreRender.Unsubscribe(); }

void LVMask::OnPreRender() {
  if (!m_IsDirty) return;
  m_IsDirty = false;
  if (!m_Material || !m_Graphic) return;
  m_Material->SetVector(m_RectMaskId,
                        engine::Vector4{m_RectMask.left, m_RectMask.right, m_RectMask.up, m_RectMask.down});
}

void LVMask::OnDestroy() {
  m_PreRender.Unsubscribe();
  ReleaseEffectMaterial(m_Graphic.Get(), m_Material);
  m_Material.reset();
}
