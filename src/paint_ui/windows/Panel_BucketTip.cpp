/*
 * Runs a looping demonstration on one tween sequence and ties the close button to its progress.
 * Setup fills the two pictures and fits the OK label; each show puts the colour sweep and the
 * finger back at their start and locks closing. PlayAnimation then has to be called from outside,
 * since no step of the show does it, and its sequence unlocks closing through m_isCanHide. Hiding
 * or destroying the window kills the sequence, so a later show needs a new PlayAnimation call.
 */
#include "paint_ui/windows/Panel_BucketTip.h"

#include <utility>

#include "engine/canvas/image.h"
#include "engine/canvas/layout_group.h"
#include "engine/canvas/raw_image.h"
#include "engine/canvas/text.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_shortcuts.h"
#include "framework/GameUtil.h"
#include "framework/SpTools.h"
#include "paint_ui/SpriteTexture.h"
#include "ui/LV_TweenTool.h"
#include "ui/effects/LV_UIDiffuseOverlay.h"

namespace {

constexpr const char* kAtlas = "ui_main";

bool Is(const engine::Handle<engine::Button>& button, const engine::SceneObject* clicked) {
  const engine::Button* b = button.Get();
  return b && b->sceneObject() == clicked;
}

engine::RectTransform* RectOf(engine::Component* c) {
  return c ? c->sceneObject()->GetComponent<engine::RectTransform>() : nullptr;
}

// Builds a step with both ends fixed: the getter returns from and does not read the component, so
// the step does not depend on what an earlier loop left behind. The setter goes through a handle,
// which makes it do nothing once the component is destroyed.
template <class C, class V, class Set>
engine::Tween FromTo(C* c, V from, V to, float duration, Set set) {
  engine::Handle<C> h(c);
  return engine::TweenManager::from_to<V>([from] { return from; },
                                          [h, set](const V& v) {
                                            if (C* p = h.Get()) set(*p, v);
                                          },
                                          from, to, duration);
}

void SetAlpha(engine::Graphic& g, float a) {
  engine::Color c = g.color();
  c.a = a;
  g.set_color(c);
}

}  // namespace

void Panel_BucketTip::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Popup;
  property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void Panel_BucketTip::OnInit() { LoadPictures(); }

void Panel_BucketTip::LoadPictures() {
  engine::Texture2DPtr picture = SpriteTexture::Copy(SpTools::GetSprite(kPictureSprite, kAtlas));
  engine::Texture2DPtr colour = SpriteTexture::Copy(SpTools::GetSprite(kColourSprite, kAtlas));
  if (!picture || !colour) LOG_WARNING("Panel_BucketTip: the demonstration pictures are missing from ui_main");
  // The two pictures are applied independently, so a missing one does not keep the other from
  // being set.
  if (engine::RawImage* base = img_base.Get(); base && picture) base->set_texture(picture);
  if (LV_UIDiffuseOverlay* o = overlay.Get(); o && colour) o->set_overlayTex(colour);
}

void Panel_BucketTip::OnInitEnd() { LayoutOkButton(); }

void Panel_BucketTip::LayoutOkButton() {
  engine::Button* ok = btn_ok.Get();
  engine::Text* label = lb_btn.Get();
  if (!ok || !label || ok->transform()->childCount() == 0) return;
  engine::Transform* row = ok->transform()->GetChild(0);
  // A label of 580 keeps its own width. One of 640 goes past the 600 limit and gets a 600 by 100
  // box with a font size between 24 and 64. The size fitter is switched off first, because it
  // would resize the box to the text again.
  if (label->preferred_width() <= kOkLabelMaxWidth) {
    GameUtil::LayoutAllChildPos(row, true, true, kOkRowSpacing, 0.f);
    return;
  }
  // A long label shrinks into a fixed box instead of pushing the row out of the button.
  if (auto* fitter = label->sceneObject()->GetComponent<engine::ContentSizeFitter>()) fitter->SetEnabled(false);
  label->set_best_fit(true);
  label->set_best_fit_sizes(24, 64);
  if (engine::RectTransform* rect = RectOf(label)) rect->set_size_delta({kOkLabelMaxWidth, 100.f});
  GameUtil::LayoutAllChildPos(row, true, false, kOkRowSpacing, 0.f);
}

void Panel_BucketTip::OnBeforeShow(const LV_WindowParamPtr&) {
  if (LV_UIDiffuseOverlay* o = overlay.Get()) o->set_amount(0.f);
  m_isCanHide = false;
  if (engine::RectTransform* finger = RectOf(img_finger.Get())) finger->set_anchored_position(startPos_finger);
}

void Panel_BucketTip::OnAfterShow(const LV_WindowParamPtr&) {}

void Panel_BucketTip::PlayAnimation(std::function<void()> onFinish) {
  // The sequence loops without end and is not auto-killed, so a second call would otherwise leave
  // two of them driving the same finger and overlay.
  KillDemonstration();
  LV_UIDiffuseOverlay* sweep = overlay.Get();
  engine::Image* finger = img_finger.Get();
  engine::RectTransform* fingerRect = RectOf(finger);
  if (sweep) sweep->set_amount(0.f);
  engine::Handle<Panel_BucketTip> self(this);
  engine::Handle<LV_UIDiffuseOverlay> sweepHandle(sweep);
  engine::Handle<engine::Image> fingerHandle(finger);
  // In seconds, one loop runs: finger moves 0 to 0.2, shrinks to 0.8 until 0.4, grows back until
  // 0.6, fades until 0.8, while the colour sweeps from 0.6 to 1.6. Closing unlocks at 1.6 and the
  // loop ends at 3.1.
  engine::Tween s = engine::TweenManager::sequence();
  s.set_unscaled(true).set_target(engine::tweens::TargetOf(transform()));
  // Each loop ends with a transparent finger and a full sweep, so both are reset here; otherwise
  // the finger would make its next move unseen.
  s.insert_callback(0.f, [sweepHandle, fingerHandle] {
    if (LV_UIDiffuseOverlay* o = sweepHandle.Get()) o->set_amount(0.f);
    if (engine::Image* f = fingerHandle.Get()) SetAlpha(*f, 1.f);
  });
  if (fingerRect) {
    s.insert(0.f, FromTo(fingerRect, startPos_finger, endPos_finger, kFingerMoveTime,
                         [](engine::RectTransform& r, const engine::Vector2& v) { r.set_anchored_position(v); }));
    engine::Transform* t = fingerRect->transform();
    const auto scale = [](engine::Transform& x, const float& k) { x.SetLocalScale({k, k, 1.f}); };
    s.insert(kPressAt, FromTo(t, 1.f, kPressScale, kPressTime, scale));
    s.insert(kReleaseAt, FromTo(t, kPressScale, 1.f, kPressTime, scale));
  }
  if (finger)
    s.insert(kFadeAt, FromTo(finger, 1.f, 0.f, kFadeTime, [](engine::Image& f, const float& a) { SetAlpha(f, a); }));
  if (sweep)
    s.insert(kSweepAt,
             FromTo(sweep, 0.f, 1.f, kSweepTime, [](LV_UIDiffuseOverlay& o, const float& a) { o.set_amount(a); }));
  s.insert_callback(kSweepAt + kSweepTime, [self] {
    if (Panel_BucketTip* w = self.Get()) w->m_isCanHide = true;
  });
  s.insert_callback(kLoopTime, [] {});  // the pause after the sweep, so each loop lasts kLoopTime
  s.set_loops(-1, engine::LoopType::Restart).set_auto_kill(false);
  s.on_step_complete([onFinish = std::move(onFinish)] {
    if (onFinish) onFinish();
  });
  m_seq = s;
}

void Panel_BucketTip::OnClickButton(engine::SceneObject* button) {
  if (Is(btn_ok, button)) __OnOkBtnClick();
  else if (Is(btn_close, button)) __OnCloseBtnClick();
}

void Panel_BucketTip::__OnOkBtnClick() {
  // The handler is called through a local copy, so it may replace or clear okBtnHandler while it
  // is still running.
  if (std::function<void()> handler = okBtnHandler) handler();
  Hide();
}

void Panel_BucketTip::__OnCloseBtnClick() {
  if (!m_isCanHide) return;
  if (std::function<void()> handler = closeBtnHandler) handler();
  Hide();
}

void Panel_BucketTip::OnAfterHide(const LV_WindowParamPtr&) { KillDemonstration(); }

void Panel_BucketTip::OnDestroyWindow() { KillDemonstration(); }

void Panel_BucketTip::KillDemonstration() {
  if (m_seq.is_active()) m_seq.kill();
  m_seq = engine::Tween();
}

void Panel_BucketTip::EnterAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) {
  engine::RectTransform* p = panel.Get();
  LV_TweenTool::PopupOpen2(p ? p->transform() : nullptr, BgMaskImage(), std::move(onComplete));
}

void Panel_BucketTip::ExitAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) {
  engine::RectTransform* p = panel.Get();
  LV_TweenTool::PopupClose2(p ? p->transform() : nullptr, BgMaskImage(), std::move(onComplete));
}
