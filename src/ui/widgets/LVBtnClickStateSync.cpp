/*
 * Copies a button's pressed or normal colour to the graphics beneath it on pointer down and up.
 * Awake finds the button on the same object, and Start collects the graphics once, so ones added
 * later are not tinted. Each path ends in Apply, which works out the colour and the fade time.
 */
#include "ui/widgets/LVBtnClickStateSync.h"

#include <algorithm>

#include "engine/core/scene_object.h"

void LVBtnClickStateSync::Awake() { m_TargetButton = sceneObject()->GetComponent<engine::Button>(); }

void LVBtnClickStateSync::Start() {
  for (engine::Graphic* g : sceneObject()->GetComponentsInChildren<engine::Graphic>(true))
    m_AllGraphics.emplace_back(g);
  if (m_AllGraphics.empty() || m_ExcludeGraphics.empty()) return;
  std::erase_if(m_AllGraphics, [this](const engine::Handle<engine::Graphic>& g) {
    return std::any_of(m_ExcludeGraphics.begin(), m_ExcludeGraphics.end(),
                       [&](const engine::Handle<engine::Graphic>& x) { return x.Get() == g.Get(); });
  });
}

void LVBtnClickStateSync::on_pointer_down(engine::PointerEventData&) { Apply(true, false); }
void LVBtnClickStateSync::on_pointer_up(engine::PointerEventData&) { Apply(false, false); }
// Returns to the normal colour without a fade.
void LVBtnClickStateSync::OnDisable() { Apply(false, true); }

void LVBtnClickStateSync::Apply(bool pressed, bool instant) {
  engine::Button* btn = m_TargetButton.Get();
  // A button that cannot be used leaves the current tints as they are.
  if (!btn || !btn->IsEnabled() || !btn->IsInteractable()) return;
  const engine::ColorBlock& cb = btn->colors;
  const engine::Color colour = (pressed ? cb.pressed_color : cb.normal_color) * cb.color_multiplier;
  const float duration = instant ? 0.f : cb.fade_duration;
  engine::Graphic* own = btn->target_graphic();
  for (const auto& h : m_AllGraphics) {
    engine::Graphic* g = h.Get();
    // Skips graphics that are gone, inactive or the button's own target.
    if (!g || g == own || !g->sceneObject()->ActiveInHierarchy()) continue;
    if (duration > 0.f) g->cross_fade_color(colour, duration, true, true);
    else g->set_renderer_color(colour);
  }
}
