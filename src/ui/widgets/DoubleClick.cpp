/*
 * Plays press feedback on a menu item and raises an event on a double click. Pressing sets a flag
 * that Update turns into a feedback tween, and release or exit clears it and resets the tween. The
 * last released item is shared by all items through UIAction.
 */
#include "ui/widgets/DoubleClick.h"

#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "framework/hubs/UIAction.h"
#include "ui/MenuItemTween.h"

void DoubleClick::Start() {
  m_orginalLocalScale = transform()->localScale();
  m_itemTween = sceneObject()->GetComponent<MenuItemTween>();
}

void DoubleClick::on_pointer_down(engine::PointerEventData&) {
  m_orginalLocalScale = transform()->localScale();
  m_timer = 0.f;
  m_pointerUp = true;
}

void DoubleClick::Update() {
  MenuItemTween* tween = m_itemTween.Get();
  // While the item stays pressed, the feedback starts again after each callback clears the playing
  // flag.
  if (!m_pointerUp || m_isAmplifyPlaying || !tween) return;
  m_isAmplifyPlaying = true;
  engine::Handle<DoubleClick> self(this);
  tween->ClickFeedBackTween([self] {
    if (DoubleClick* d = self.Get()) d->m_isAmplifyPlaying = false;
  });
}

void DoubleClick::ResetFeedback() {
  m_isAmplifyPlaying = false;
  if (MenuItemTween* tween = m_itemTween.Get()) tween->ResetFeedBackTween([] {});
}

void DoubleClick::on_pointer_exit(engine::PointerEventData&) {
  if (!m_pointerUp) return;
  m_pointerUp = false;
  ResetFeedback();
}

void DoubleClick::on_pointer_up(engine::PointerEventData&) {
  m_pointerUp = false;
  ResetFeedback();
  const float now = static_cast<float>(engine::Time::Real());
  // If another item was the shared one at the first release, the second quick release counts 1 and
  // the third counts 2.
  m_clickCount = m_lastMenuType == menuType ? 1 : 0;
  if (now - m_lastClickTime < kDoubleClickSeconds) ++m_clickCount;
  if (m_clickCount == 2) {
    m_clickCount = 1;
    LOG_INFO("双击------------");
    const BottomMainMenuType type = menuType;
    RaiseEvent(UIAction::onBottomMenuDoubleClick, [type](BottomMenuDoubleClickArgs& a) { a.menuType = type; });
  }
  m_lastClickTime = now;
  // Must read the shared item before the next line overwrites it.
  m_lastMenuType = UIAction::bottomMainMenuType;
  UIAction::bottomMainMenuType = menuType;
}
