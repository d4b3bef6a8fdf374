#include "devtools/DevtoolsWindows.h"

#include "devtools/windows/LVWindow_ActivityCheck.h"
#include "engine/core/type_registry.h"
#include "ui/UIWindowClassRegistry.h"

void RegisterDevtoolsWindows() {
  if (!engine::TypeRegistry::Find("LVWindow_ActivityCheck")) {
    engine::TypeRegistry::Register<LVWindow_ActivityCheck>("LVWindow_ActivityCheck")
        .Field("inputField_eventId", &LVWindow_ActivityCheck::inputField_eventId)
        .Field("inputField_eventType", &LVWindow_ActivityCheck::inputField_eventType)
        .Field("okBtn", &LVWindow_ActivityCheck::okBtn)
        .Field("cancelBtn", &LVWindow_ActivityCheck::cancelBtn);
  }
  UIWindowClassRegistry::Register<LVWindow_ActivityCheck>("LVWindow_ActivityCheck");
}
