/*
 * Grows and shrinks a badge through one shared scale tween and runs a wiggle on its mark between
 * the two. Show and Hide return early when the scene object's active flag already matches, and an
 * animated change sets a flag that makes OnClick ignore taps until the tween completes. Init
 * connects both buttons to the same handler and must run before a tap can reach btnHandler.
 */
#include "ui/shared/WaterMarkPanel.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_shortcuts.h"
#include "ui/shared/MarkWiggle.h"

void WaterMarkPanel::Init() {
  if (m_isInit) return;
  m_isInit = true;
  // The callbacks hold a handle, not a raw pointer, so one that fires after the badge is gone does
  // nothing.
  engine::Handle<WaterMarkPanel> self(this);
  const auto click = [self] {
    if (WaterMarkPanel* badge = self.Get()) badge->OnClick();
  };
  if (engine::Button* b = btn.Get()) b->on_click.Add(click);
  if (engine::Button* b = btnClose.Get()) b->on_click.Add(click);
}

bool WaterMarkPanel::isShown() const { return sceneObject()->ActiveSelf(); }

void WaterMarkPanel::OnClick() {
  if (m_isPlayingAnimation) return;
  if (btnHandler) btnHandler();
}

void WaterMarkPanel::Show(bool isEffect) {
  if (isShown()) return;
  sceneObject()->SetActive(true);
  m_scaleTween.kill();
  if (!isEffect) {
    transform()->SetLocalScale({1, 1, 1});
    PlayLoopTweener();
    return;
  }
  transform()->SetLocalScale({0, 0, 0});
  m_isPlayingAnimation = true;
  engine::Handle<WaterMarkPanel> self(this);
  // The wiggle starts only once the badge has reached full size.
  m_scaleTween = engine::tweens::scale(transform(), 1.f, kTweenTime).on_complete([self] {
    if (WaterMarkPanel* badge = self.Get()) {
      badge->m_isPlayingAnimation = false;
      badge->PlayLoopTweener();
    }
  });
}

void WaterMarkPanel::Hide(bool isEffect) {
  if (!isShown()) return;
  StopLoopTweener();
  m_scaleTween.kill();
  if (!isEffect) {
    m_isPlayingAnimation = false;
    sceneObject()->SetActive(false);
    return;
  }
  m_isPlayingAnimation = true;
  engine::Handle<WaterMarkPanel> self(this);
  // The object stays active until the shrink ends, so isShown() is still true meanwhile.
  m_scaleTween = engine::tweens::scale(transform(), 0.f, kTweenTime).on_complete([self] {
    if (WaterMarkPanel* badge = self.Get()) {
      badge->m_isPlayingAnimation = false;
      badge->sceneObject()->SetActive(false);
    }
  });
}

void WaterMarkPanel::PlayLoopTweener() {
  StopLoopTweener();
  engine::Image* mark = img_mark.Get();
  m_seq = PlayMarkWiggle(mark ? mark->transform() : nullptr);
}

void WaterMarkPanel::StopLoopTweener() { m_seq.kill(); }

void WaterMarkPanel::OnDestroy() {
  m_seq.kill();
  m_scaleTween.kill();
}
