#pragma once

#include "engine/canvas/event_handlers.h"
#include "engine/canvas/text.h"
#include "engine/core/handle.h"
#include "ui/LV_AWindow.h"
#include "ui/widgets/LV_BtnScale.h"

// The consent popup: a text whose link marks open their addresses in the browser, and one agree button that stores
// the consent in the player save. There is no decline, and the back key does nothing.
class Panel_GDPR : public LV_AWindow, public engine::IPointerClickHandler {
 public:
  // The component type with its template fields, and the window class by name (at start-up).
  static void RegisterWindowClass();

  engine::Handle<engine::Text> m_contentText;  // rich text; each <link="address"> mark opens its address
  engine::Handle<LV_BtnScale> m_agreeBtn;

  void on_pointer_click(engine::PointerEventData& eventData) override { OnPointerClick(eventData); }

 protected:
  void OnInitProperty(UIWindowProperty& property) override;
  void OnInit() override;
  void OnClickButton(engine::SceneObject* button) override;

 private:
  void OnPointerClick(engine::PointerEventData& eventData);
  void OnAgreeBtnClick();
};
