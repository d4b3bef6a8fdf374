/*
 * Picks the canvas scaler's match value in Awake, then again in Update whenever the render
 * target's size differs from the remembered one.
 */
#include "ui/widgets/UIAdaptor.h"

#include "engine/core/scene_object.h"
#include "engine/render/render_target.h"

float UIAdaptor::MatchFor(int w, int h, engine::Vector2 reference) {
  if (h <= 0 || reference.y <= 0.f) return 0.f;
  // With a 1080x1920 reference (0.5625), 1080x2400 (0.45) gives 0; an equal aspect gives 1.
  return static_cast<float>(w) / static_cast<float>(h) < reference.x / reference.y ? 0.f : 1.f;
}

void UIAdaptor::Adapt(int w, int h) {
  if (engine::CanvasScaler* s = m_CanvasScaler.Get())
    s->match_width_or_height = MatchFor(w, h, s->reference_resolution);
  // Stored even without a scaler, so Update does not retry every frame.
  m_LastScreenWidth = w;
  m_LastScreenHeight = h;
}

void UIAdaptor::Awake() {
  m_CanvasScaler = sceneObject()->GetComponent<engine::CanvasScaler>();
  Adapt(engine::ScreenTarget::width(), engine::ScreenTarget::height());
}

void UIAdaptor::Update() {
  const int w = engine::ScreenTarget::width(), h = engine::ScreenTarget::height();
  if (w != m_LastScreenWidth || h != m_LastScreenHeight) Adapt(w, h);
}
