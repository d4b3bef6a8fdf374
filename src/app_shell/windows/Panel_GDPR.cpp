/*
 * Shows a consent text and takes one answer. A click on the button stores the consent and hides
 * the window, while a pointer click is turned from a screen position into a point in the text's
 * rectangle and opens the link found there, if there is one.
 */
#include "app_shell/windows/Panel_GDPR.h"

#include "content/catalogue/DataHelper.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/rect_transform_utility.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "platform/url_opener.h"
#include "ui/UIManager.h"
#include "ui/UIWindowClassRegistry.h"

void Panel_GDPR::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Popup;
  property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void Panel_GDPR::OnInit() {
  // OnAgreeBtnClick holds this class's one Hide call, so without the button the popup cannot close
  // itself.
  if (!m_agreeBtn.Get()) LOG_WARNING("Panel_GDPR: the template has no agree button; the consent cannot be given");
}

void Panel_GDPR::OnClickButton(engine::SceneObject* button) {
  LV_BtnScale* agree = m_agreeBtn.Get();
  if (agree && button == agree->sceneObject()) OnAgreeBtnClick();
}

void Panel_GDPR::OnAgreeBtnClick() {
  DataHelper::SetGDPRStatus(true);
  Hide();
}

void Panel_GDPR::OnPointerClick(engine::PointerEventData& eventData) {
  engine::Text* label = m_contentText.Get();
  engine::RectTransform* rect = label ? label->sceneObject()->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return;
  UIManager* mgr = UIManager::InstanceNotAutoCreate();
  UICamera* uiCamera = mgr ? mgr->uiCamera() : nullptr;
  // With no manager or no UI camera the conversion is still tried, with a null camera.
  const engine::Camera* camera = uiCamera ? uiCamera->currentCamera() : nullptr;
  const auto local =
      engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, eventData.position, camera);
  if (!local) return;
  if (const auto link = label->find_link(*local)) platform::UrlOpener::Get().Open(*link);
}

void Panel_GDPR::RegisterWindowClass() {
  // The check keeps a second call from registering the type and its fields again.
  if (!engine::TypeRegistry::Find("Panel_GDPR"))
    engine::TypeRegistry::Register<Panel_GDPR>("Panel_GDPR")
        .Field("m_contentText", &Panel_GDPR::m_contentText)
        .Field("m_agreeBtn", &Panel_GDPR::m_agreeBtn);
  UIWindowClassRegistry::Register<Panel_GDPR>("Panel_GDPR");
}
