/*
 * Runs a panel's one-time init and its show and hide sequences: before hook, activation change,
 * after hook, then the caller's callback. The callback overloads look for LV_UIComponentAnim on
 * the same object and, if it is there, leave the closing steps to the animation's completion.
 * Passing false to the bool overloads skips the animation.
 */
#include "ui/widgets/LV_AUIComponent.h"

#include "engine/canvas/rect_transform.h"
#include "engine/core/scene_object.h"
#include "engine/core/handle.h"

engine::RectTransform* LV_AUIComponent::rectTransform() {
  if (!m_rectTransform.Get()) m_rectTransform = sceneObject()->GetComponent<engine::RectTransform>();
  return m_rectTransform.Get();
}

bool LV_AUIComponent::isShown() const { return sceneObject()->ActiveSelf(); }

void LV_AUIComponent::Init() {
  if (m_isInit) return;
  // Set before the hook runs, so an Init call made from inside OnInit returns at once.
  m_isInit = true;
  OnInit();
}

void LV_AUIComponent::Show(bool isAnimate) {
  if (isAnimate) {
    // An empty Callback selects the other overload, which tests it before calling.
    Show(Callback{});
    return;
  }
  OnBeforeShow();
  sceneObject()->SetActive(true);
  OnAfterShow();
}

void LV_AUIComponent::Show(Callback onFinish) {
  OnBeforeShow();
  sceneObject()->SetActive(true);
  if (auto* anim = dynamic_cast<LV_UIComponentAnim*>(this)) {
    // The panel may be destroyed while its animation runs: its completion then does nothing.
    engine::Handle<LV_AUIComponent> self(this);
    anim->EnterAnimation([self, onFinish = std::move(onFinish)] {
      LV_AUIComponent* c = self.Get();
      if (!c) return;
      c->OnAfterShow();
      if (onFinish) onFinish();
    });
    return;
  }
  OnAfterShow();
  if (onFinish) onFinish();
}

void LV_AUIComponent::Hide(bool isAnimate) {
  if (isAnimate) {
    Hide(Callback{});
    return;
  }
  OnBeforeHide();
  sceneObject()->SetActive(false);
  OnAfterHide();
}

void LV_AUIComponent::Hide(Callback onFinish) {
  OnBeforeHide();
  if (auto* anim = dynamic_cast<LV_UIComponentAnim*>(this)) {
    engine::Handle<LV_AUIComponent> self(this);
    anim->ExitAnimation([self, onFinish = std::move(onFinish)] {
      LV_AUIComponent* c = self.Get();
      if (!c) return;
      // Deactivation waits for the exit animation to finish, so the panel stays active while it
      // plays.
      c->sceneObject()->SetActive(false);
      c->OnAfterHide();
      if (onFinish) onFinish();
    });
    return;
  }
  sceneObject()->SetActive(false);
  OnAfterHide();
  if (onFinish) onFinish();
}
