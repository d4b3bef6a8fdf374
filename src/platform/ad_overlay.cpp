/*
 * Builds a canvas for the full-screen ad and brings it up to date every frame. LateUpdate derives
 * a fresh AdOverlayModel from AdNetwork, and Apply copies it into the widgets held by handles. The
 * model is worked out without touching the scene, so its texts and colours can be checked without
 * a canvas. Create fills in the handles before it calls Apply.
 */
#include "platform/ad_overlay.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_scaler.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"

namespace platform {
namespace {

const engine::Color kInterstitialPanel{0.16f, 0.33f, 0.62f, 1.f};
const engine::Color kRewardedPanel{0.50f, 0.22f, 0.58f, 1.f};
const engine::Color kText{1.f, 1.f, 1.f, 1.f};

// A child of `parent` stretched over it, inset by `inset` canvas units on every side.
engine::RectTransform* Stretched(engine::SceneObject* parent, const char* name, float inset = 0) {
  engine::SceneObject* o = engine::SceneObject::Create(name, parent->transform());
  engine::RectTransform* rt = engine::EnsureRectTransform(o);
  rt->set_anchors({0, 0}, {1, 1});
  // Offsets are measured from the parent's corners, so the upper one is negative to move inwards:
  // an inset of 24 in a 1080 x 1920 parent leaves 1032 x 1872.
  rt->set_offset_min({inset, inset});
  rt->set_offset_max({-inset, -inset});
  return rt;
}

// One point serves as both anchor and pivot, with no offset between them. {0, 1} therefore puts
// the label's top left corner on the parent's top left corner, and {0.5, 0.5} would centre it.
engine::Text* Label(engine::SceneObject* parent, const char* name, engine::Vector2 anchor, engine::Vector2 size,
                    int fontSize, engine::TextAnchor alignment) {
  engine::SceneObject* o = engine::SceneObject::Create(name, parent->transform());
  engine::RectTransform* rt = engine::EnsureRectTransform(o);
  rt->set_anchors(anchor, anchor);
  rt->set_pivot(anchor);
  rt->set_size_delta(size);
  rt->set_anchored_position({0, 0});
  engine::Text* t = o->AddComponent<engine::Text>();
  t->set_font_size(fontSize);
  t->set_font_style(engine::FontStyle::Bold);
  t->set_alignment(alignment);
  t->set_color(kText);
  // The text takes no taps itself and leaves them to the panel behind it.
  t->raycast_target = false;
  return t;
}

}  // namespace

AdOverlayModel AdOverlayModel::For(bool showing, AdFormat format, double remainingSeconds) {
  AdOverlayModel m;
  // The texts stay empty here, which is harmless because Apply returns before it reads them.
  if (!showing) return m;
  m.visible = true;
  m.label = "Ad";
  m.kind = format == AdFormat::Rewarded ? "Rewarded video" : "Interstitial";
  // 4.2 s gives "5" and 0.3 s gives "1"; "0" appears only when no time is left.
  m.countdown = std::to_string(static_cast<long>(std::ceil(std::max(0.0, remainingSeconds))));
  m.panel = format == AdFormat::Rewarded ? kRewardedPanel : kInterstitialPanel;
  return m;
}

AdOverlayModel AdOverlayModel::Of(const AdNetwork& network) {
  return For(network.IsShowing(), network.ShowingFormat(), network.ShowRemaining());
}

AdOverlay* AdOverlay::Create() {
  engine::SceneObject* root = engine::SceneObject::Create("AdOverlay");
  engine::EnsureRectTransform(root);
  engine::Canvas* canvas = root->AddComponent<engine::Canvas>();
  canvas->sorting_order = kSortingOrder;
  root->AddComponent<engine::CanvasScaler>();
  // The panel takes every tap while the ad is up: the paused app gets none, as on a phone.
  root->AddComponent<engine::GraphicRaycaster>();
  engine::KeepAcrossScenes(root);

  AdOverlay* overlay = root->AddComponent<AdOverlay>();
  engine::SceneObject* panel = Stretched(root, "Panel")->sceneObject();
  overlay->m_panel = panel;
  overlay->m_background = panel->AddComponent<engine::Image>();
  engine::RectTransform* frame = Stretched(panel, "Frame", 24);
  engine::Image* inner = frame->sceneObject()->AddComponent<engine::Image>();
  // A faint white layer lightens whichever panel colour lies under it, so the frame needs no
  // colour of its own per format.
  inner->set_color(engine::Color{1.f, 1.f, 1.f, 0.12f});
  inner->raycast_target = false;
  overlay->m_label = Label(panel, "Label", {0, 1}, {240, 140}, 72, engine::TextAnchor::MiddleCenter);
  overlay->m_kind = Label(panel, "Kind", {0.5f, 0.62f}, {1000, 120}, 64, engine::TextAnchor::MiddleCenter);
  overlay->m_countdown = Label(panel, "Countdown", {0.5f, 0.45f}, {600, 360}, 240, engine::TextAnchor::MiddleCenter);
  // The model is still the default, not visible one, so this hides the panel until LateUpdate
  // finds an ad up.
  overlay->Apply();
  return overlay;
}

void AdOverlay::LateUpdate() {
  // The state is polled, not received through events, so there is no subscription to remove, and a
  // network Reset hides the panel at the next LateUpdate.
  m_model = AdOverlayModel::Of(AdNetwork::Get());
  Apply();
}

void AdOverlay::Apply() {
  engine::SceneObject* panel = m_panel.Get();
  if (!panel) return;
  // The panel is switched, not the root that holds this component, so the component's own object
  // stays active between ads.
  panel->SetActive(m_model.visible);
  if (!m_model.visible) return;
  // Parts that other code destroyed are skipped; the rest still show.
  if (engine::Image* background = m_background.Get()) background->set_color(m_model.panel);
  if (engine::Text* label = m_label.Get()) label->set_text(m_model.label);
  if (engine::Text* kind = m_kind.Get()) kind->set_text(m_model.kind);
  if (engine::Text* countdown = m_countdown.Get()) countdown->set_text(m_model.countdown);
}

}  // namespace platform
