/*
 * Connects a component to the UI camera's postprocess callback while it is enabled; the token
 * marks the subscription.
 */
#include "ui/effects/LV_AUIPostprocess.h"

#include "ui/UIManager.h"

void LV_AUIPostprocess::OnEnable() {
  if (!m_uiCamera) {
    if (UIManager* mgr = UIManager::Instance()) m_uiCamera = engine::Handle<UICamera>(mgr->uiCamera());
  }
  UICamera* camera = m_uiCamera.Get();
  // A held token means already subscribed, so repeated enabling adds no second callback.
  if (!camera || m_Token) return;
  engine::Handle<LV_AUIPostprocess> self(this);
  m_Token = camera->onPostprocessCallback.Add([self](engine::RenderTargetPtr rt) {
    if (LV_AUIPostprocess* p = self.Get()) p->OnPostprocessing(rt);
  });
}

void LV_AUIPostprocess::OnDisable() {
  // Makes a second call harmless, as OnDestroy also comes here.
  if (!m_Token) return;
  if (UICamera* camera = m_uiCamera.Get()) camera->onPostprocessCallback.Remove(*m_Token);
  m_Token.reset();
}
