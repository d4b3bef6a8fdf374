/*
 * Folds a group of share buttons out and in with one reusable tween sequence. Awake finds or adds
 * the group's canvas group and wires the buttons, OnInit builds the paused sequence, and each tap
 * plays it in the direction the group's active flag calls for. That flag is the only record of the
 * folded state. Awake has to run before OnInit, which gives up when there is no canvas group.
 */
#include "paint_ui/detail/DetailSharePanel.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_shortcuts.h"

void DetailSharePanel::Awake() {
  if (engine::RectTransform* group = rect_shareRoot.Get()) {
    m_shareRootCanvasGroup = group->sceneObject()->GetComponent<engine::CanvasGroup>();
    if (!m_shareRootCanvasGroup.Get())
      m_shareRootCanvasGroup = group->sceneObject()->AddComponent<engine::CanvasGroup>();
  }
  engine::Handle<DetailSharePanel> self(this);
  if (LV_BtnScale* b = btn_share.Get()) {
    // The interval of 0.5 between clicks is longer than the 0.2 a fold takes.
    b->m_clickIntervalEnable = true;
    b->m_clickInterval = 0.5f;
    b->on_click.Add([self] {
      if (DetailSharePanel* p = self.Get()) p->OnShareClick();
    });
  }
  if (LV_BtnScale* b = btn_sharePhoto.Get())
    b->on_click.Add([self] {
      if (DetailSharePanel* p = self.Get(); p && p->sharePhotoBtnHandler) p->sharePhotoBtnHandler();
    });
  if (LV_BtnScale* b = btn_shareVideo.Get())
    b->on_click.Add([self] {
      if (DetailSharePanel* p = self.Get(); p && p->shareVideoBtnHandler) p->shareVideoBtnHandler();
    });
}

void DetailSharePanel::OnInit() {
  engine::RectTransform* group = rect_shareRoot.Get();
  engine::CanvasGroup* alpha = m_shareRootCanvasGroup.Get();
  if (!group || !alpha) return;
  // The resting position has to be read before the sequence first moves the group, since it is the
  // target of the position tween.
  m_originPos_shareRoot = group->anchored_position();
  namespace tw = engine::tweens;
  engine::Handle<engine::RectTransform> rect(group);
  engine::Handle<engine::CanvasGroup> fade(alpha);
  const engine::Vector2 origin = m_originPos_shareRoot;
  engine::Tween seq = engine::TweenManager::sequence();
  // Sets the folded pose at time 0: no scale, no alpha and 55 below the resting place, so a
  // resting y of 120 starts from 65. It is placed ahead of the three tweens that lead back to the
  // resting pose.
  seq.insert_callback(0.f, [rect, fade, origin] {
    if (engine::RectTransform* r = rect.Get()) {
      r->transform()->SetLocalScale({0, 0, 0});
      r->set_anchored_position({origin.x, origin.y - kDrop});
    }
    if (engine::CanvasGroup* g = fade.Get()) g->alpha = 0.f;
  });
  seq.insert(0.f, tw::scale(group->transform(), 1.f, kFoldTime).set_ease(engine::Ease::OutBack));
  seq.insert(0.f, tw::anchor_pos(group, origin, kFoldTime));
  seq.insert(0.f, tw::fade(alpha, 1.f, kFoldTime));
  // The group is switched off only when the backwards play has reached the start, so isFoldedOut
  // stays true while it folds in.
  seq.on_rewind([rect] {
    if (engine::RectTransform* r = rect.Get()) r->sceneObject()->SetActive(false);
  });
  // Without this the sequence would be gone after its first run and could not be played backwards
  // or restarted. In return OnDestroy has to kill it.
  seq.set_auto_kill(false);
  seq.pause();
  m_seq = seq;
}

void DetailSharePanel::OnAfterShow() {
  // The group begins folded in each time the panel is shown, whatever state it was left in.
  if (engine::RectTransform* group = rect_shareRoot.Get()) group->sceneObject()->SetActive(false);
}

bool DetailSharePanel::isFoldedOut() const {
  const engine::RectTransform* group = rect_shareRoot.Get();
  return group && group->sceneObject()->ActiveSelf();
}

void DetailSharePanel::OnShareClick() {
  Init();
  engine::RectTransform* group = rect_shareRoot.Get();
  if (group && group->sceneObject()->ActiveSelf()) {
    m_seq.play_backwards();
  } else if (group) {
    group->sceneObject()->SetActive(true);
    m_seq.restart();
  }
  // The owner hears of each handled tap, whether it folds out, folds in or finds no group.
  if (shareBtnHandler) shareBtnHandler();
}

void DetailSharePanel::OnDestroy() { m_seq.kill(); }
