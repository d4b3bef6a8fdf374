#include "devtools/windows/LVWindow_ActivityCheck.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

void LVWindow_ActivityCheck::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Popup2;
  property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void LVWindow_ActivityCheck::OnClickButton(engine::SceneObject* button) {
  if (!button) return;
  if (okBtn.Get() && button == okBtn->sceneObject()) {
    const engine::InputField* id = inputField_eventId.Get();
    if (!id || id->text().empty()) return;
    const engine::InputField* type = inputField_eventType.Get();
    // The app-level listener that turns an event id into its reward window is not part of this build yet.
    LOG_WARNING("LVWindow_ActivityCheck: no event entry to hand event \"" + id->text() + "\" (type \"" +
                (type ? type->text() : std::string()) + "\") to");
    Hide();
  } else if (cancelBtn.Get() && button == cancelBtn->sceneObject()) {
    Hide();
  }
}
