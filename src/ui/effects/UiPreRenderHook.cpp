/*
 * Adds a handler to the UI camera's pre-render callback and takes it off again; the token doubles
 * as the subscribed flag, and a camera that its handle no longer yields is skipped on removal.
 */
#include "ui/effects/UiPreRenderHook.h"

#include "ui/UIManager.h"

bool UiPreRenderHook::Subscribe(std::function<void(UICamera&)> handler, bool createManager) {
  if (m_Token) return true;
  UIManager* mgr = createManager ? UIManager::Instance() : UIManager::InstanceNotAutoCreate();
  if (!mgr) return false;
  UICamera* camera = mgr->uiCamera();
  if (!camera) return false;
  m_Token = mgr->SubscribeUICameraPreRender(std::move(handler));
  if (m_Token) m_Camera = engine::Handle<UICamera>(camera);
  return m_Token.has_value();
}

void UiPreRenderHook::Unsubscribe() {
  if (!m_Token) return;
  if (UICamera* camera = m_Camera.Get()) camera->onPreRenderCallback.Remove(*m_Token);
  m_Token.reset();
  m_Camera = {};
}
