/*
 * Layers press feedback and click gating over engine::Button. A press records its pointer and
 * starts the shrink tween, the matching release starts the tween back and arms the click, and the
 * click uses that arming up. The release therefore has to be delivered before the click. Both
 * tweens drive the same scale, so starting one first kills whatever is still held in either
 * handle.
 */
#include "ui/widgets/LV_BtnScale.h"

#include "engine/canvas/event_system.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_shortcuts.h"
#include "framework/LVMETHODExt.h"

void LV_BtnScale::Awake() {
  engine::Button::Awake();
  // Both tweens take their targets from this value and not from the current scale, so presses that
  // interrupt each other cannot make the size drift.
  m_originScale = transform()->localScale();
}

void LV_BtnScale::OnDestroy() {
  __KillPointerDownTweener();
  __KillPointerUpTweener();
  engine::Button::OnDestroy();
}

engine::RectTransform* LV_BtnScale::rectTransform() {
  if (!m_rectTransform.Get()) m_rectTransform = sceneObject()->GetComponent<engine::RectTransform>();
  return m_rectTransform.Get();
}

void LV_BtnScale::Show() { sceneObject()->SetActive(true); }
void LV_BtnScale::Hide() { sceneObject()->SetActive(false); }

void LV_BtnScale::on_pointer_down(engine::PointerEventData& e) {
  if (!interactable() || m_isTouch) return;
  engine::Button::on_pointer_down(e);
  m_pointerId = e.pointer_id;
  __OnTouchBegin();
  // Drops an arming left by an earlier release whose click never came.
  m_isCanTriggerClickEvent = false;
}

void LV_BtnScale::on_pointer_up(engine::PointerEventData& e) {
  if (!m_isTouch || e.pointer_id != m_pointerId) return;
  if (interactable()) {
    engine::Button::on_pointer_up(e);
    __OnTouchEnd();
    m_isCanTriggerClickEvent = true;
    return;
  }
  // Disabled while held (the interval guard of another button, a window lock): no click, but the press look ends.
  engine::Button::on_pointer_up(e);
  __OnTouchEnd();
}

void LV_BtnScale::on_pointer_click(engine::PointerEventData& e) {
  if (!interactable() || !m_isCanTriggerClickEvent) return;
  // Used up before the handlers run, so one release gives at most one click even if a handler
  // calls back in here.
  m_isCanTriggerClickEvent = false;
  engine::Handle<LV_BtnScale> self(this);
  engine::Button::on_pointer_click(e);
  // A click handler may have destroyed the button.
  if (self.Get() && m_clickIntervalEnable) LVMETHODExt::AddClickInterval(this, m_clickInterval);
}

void LV_BtnScale::__OnTouchBegin() {
  m_isTouch = true;
  if (!m_tweenerEnable) return;
  __KillPointerUpTweener();
  __KillPointerDownTweener();
  engine::Handle<LV_BtnScale> self(this);
  m_pointerDownTweener = engine::tweens::scale(transform(), m_originScale * m_clickScale, m_clickTweenTime);
  m_pointerDownTweener.on_complete([self] {
    if (LV_BtnScale* b = self.Get()) b->__KillPointerDownTweener();
  });
}

void LV_BtnScale::__OnTouchEnd() {
  if (m_tweenerEnable) {
    __KillPointerUpTweener();
    // A quick release comes before the shrink has finished; left running, that tween would fight
    // the one back to m_originScale.
    __KillPointerDownTweener();
    engine::Handle<LV_BtnScale> self(this);
    m_pointerUpTweener = engine::tweens::scale(transform(), m_originScale, m_clickTweenTime);
    m_pointerUpTweener.on_complete([self] {
      if (LV_BtnScale* b = self.Get()) b->__KillPointerUpTweener();
    });
  }
  // Outside the tween branch on purpose: with tweens off the touch must still end, or
  // on_pointer_down would refuse the next press.
  m_isTouch = false;
}

void LV_BtnScale::__KillPointerDownTweener() {
  if (m_pointerDownTweener.is_active()) m_pointerDownTweener.kill();
  m_pointerDownTweener = {};
}

void LV_BtnScale::__KillPointerUpTweener() {
  if (m_pointerUpTweener.is_active()) m_pointerUpTweener.kill();
  m_pointerUpTweener = {};
}
