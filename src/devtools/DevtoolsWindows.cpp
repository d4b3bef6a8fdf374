/*
 * Makes the developer windows known to two registries. The type registry gets each component's
 * name and its bindable fields, behind a check that skips names already present. The window class
 * registry gets the window classes under the same strings as their types, outside those checks. A
 * new window here needs both entries, with matching names.
 */
#include "devtools/DevtoolsWindows.h"

#include "devtools/windows/GUI_Debug.h"
#include "devtools/windows/LVWindow_ActivityCheck.h"
#include "devtools/windows/LV_LogText.h"
#include "devtools/windows/Panel_LanguageTest.h"
#include "devtools/windows/Panel_Test.h"
#include "engine/core/type_registry.h"
#include "ui/UIWindowClassRegistry.h"

void RegisterDevtoolsWindows() {
  // The check covers the type entry and its whole field list: if the name was registered earlier,
  // that earlier field list stays in force and this one is not applied.
  if (!engine::TypeRegistry::Find("LVWindow_ActivityCheck")) {
    engine::TypeRegistry::Register<LVWindow_ActivityCheck>("LVWindow_ActivityCheck")
        .Field("inputField_eventId", &LVWindow_ActivityCheck::inputField_eventId)
        .Field("inputField_eventType", &LVWindow_ActivityCheck::inputField_eventType)
        .Field("okBtn", &LVWindow_ActivityCheck::okBtn)
        .Field("cancelBtn", &LVWindow_ActivityCheck::cancelBtn);
  }
  // Stands outside the check above, so the window class is entered even when the type was already
  // known.
  UIWindowClassRegistry::Register<LVWindow_ActivityCheck>("LVWindow_ActivityCheck");

  // LV_LogText gets a type entry only; it is not entered as a window class.
  if (!engine::TypeRegistry::Find("LV_LogText")) {
    engine::TypeRegistry::Register<LV_LogText>("LV_LogText")
        .Field("lb_log", &LV_LogText::lb_log)
        .Field("btn", &LV_LogText::btn);
  }
  if (!engine::TypeRegistry::Find("GUI_Debug")) {
    // Besides object references, this list binds the plain layout values spaceY and bottomOffsetY,
    // so they can be set by name as well.
    engine::TypeRegistry::Register<GUI_Debug>("GUI_Debug")
        .Field("lb_count", &GUI_Debug::lb_count)
        .Field("debugBtn", &GUI_Debug::debugBtn)
        .Field("clearBtn", &GUI_Debug::clearBtn)
        .Field("pool", &GUI_Debug::pool)
        .Field("scrollRect", &GUI_Debug::scrollRect)
        .Field("template_item", &GUI_Debug::template_item)
        .Field("spaceY", &GUI_Debug::spaceY)
        .Field("bottomOffsetY", &GUI_Debug::bottomOffsetY);
  }
  UIWindowClassRegistry::Register<GUI_Debug>("GUI_Debug");

  if (!engine::TypeRegistry::Find("Panel_Test")) {
    // A control added to Panel_Test needs its own line here to be reachable by name; a member left
    // out keeps its C++ default.
    engine::TypeRegistry::Register<Panel_Test>("Panel_Test")
        .Field("btn_Switch", &Panel_Test::btn_Switch)
        .Field("text_hide_debug", &Panel_Test::text_hide_debug)
        .Field("btn_PaintAll", &Panel_Test::btn_PaintAll)
        .Field("btn_PaintSelectedGroup", &Panel_Test::btn_PaintSelectedGroup)
        .Field("btn_Language", &Panel_Test::btn_Language)
        .Field("root_activeDay", &Panel_Test::root_activeDay)
        .Field("btn_AddActiveDay_1", &Panel_Test::btn_AddActiveDay_1)
        .Field("btn_AddActiveDay_10", &Panel_Test::btn_AddActiveDay_10)
        .Field("lb_activeDay", &Panel_Test::lb_activeDay)
        .Field("root_activeDate", &Panel_Test::root_activeDate)
        .Field("btn_AddDate_1", &Panel_Test::btn_AddDate_1)
        .Field("btn_AddDate_3", &Panel_Test::btn_AddDate_3)
        .Field("btn_MinusDate_1", &Panel_Test::btn_MinusDate_1)
        .Field("text_CurDate", &Panel_Test::text_CurDate)
        .Field("btn_PaintViewConfig", &Panel_Test::btn_PaintViewConfig)
        .Field("lb_PaintViewConfig", &Panel_Test::lb_PaintViewConfig)
        .Field("btn_AddHintCount", &Panel_Test::btn_AddHintCount)
        .Field("lb_HintCount", &Panel_Test::lb_HintCount);
  }
  UIWindowClassRegistry::Register<Panel_Test>("Panel_Test");

  if (!engine::TypeRegistry::Find("Panel_LanguageTest")) {
    engine::TypeRegistry::Register<Panel_LanguageTest>("Panel_LanguageTest")
        .Field("scrollRect", &Panel_LanguageTest::scrollRect)
        .Field("itemHolder", &Panel_LanguageTest::itemHolder)
        .Field("itemPF", &Panel_LanguageTest::itemPF);
  }
  // As with the other windows, the class string repeats the type string; change the two together.
  UIWindowClassRegistry::Register<Panel_LanguageTest>("Panel_LanguageTest");
}
