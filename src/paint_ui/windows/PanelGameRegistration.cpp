/*
 * Makes the window and four of its helper types known by name, in two separate registries.
 * TypeRegistry receives tables that pair field names with member pointers, and
 * UIWindowClassRegistry receives the window class itself. The tables are built behind a lookup, so
 * repeated calls do not add them twice.
 */
#include "paint_ui/windows/PanelGameRegistration.h"

#include "engine/core/type_registry.h"
#include "paint_ui/tools/PaintRoomTool.h"
#include "paint_ui/tools/PopVideoController.h"
#include "paint_ui/widgets/ProgressValue.h"
#include "paint_ui/widgets/ShowNotice.h"
#include "paint_ui/widgets/GameScrollViewItem.h"
#include "paint_ui/windows/PanelGame.h"
#include "ui/effects/LV_FillAmount_RoundCorner.h"
#include "ui/widgets/HelpTool.h"
#include "ui/UIWindowClassRegistry.h"

void RegisterPanelGame() {
  using engine::TypeRegistry;
  // This one name stands for all five tables. PanelGame is registered last in the block, so a
  // later call that finds it skips helpers that an earlier call already added.
  if (!TypeRegistry::Find("PanelGame")) {
    // The type of &PopVideoController::ProgressBar names the class that declares the member, which
    // may be a base. The cast fixes it as a member of PopVideoController; PaintRoomTool does the
    // same below.
    TypeRegistry::Register<PopVideoController>("PopVideoController")
        .Field("lb_count", &PopVideoController::lb_count)
        .Field("lb_ad", &PopVideoController::lb_ad)
        .Field("ProgressBar",
               static_cast<engine::Handle<engine::Image> PopVideoController::*>(&PopVideoController::ProgressBar));
    TypeRegistry::Register<PaintRoomTool>("PaintRoomTool")
        .Field("btn", &PaintRoomTool::btn)
        .Field("ProgressBar", static_cast<engine::Handle<engine::Image> PaintRoomTool::*>(&PaintRoomTool::ProgressBar));
    TypeRegistry::Register<ProgressValue>("ProgressValue")
        .Field("lb_progress", &ProgressValue::lb_progress)
        .Field("fillAmount", &ProgressValue::fillAmount);
    TypeRegistry::Register<ShowNotice>("ShowNotice")
        .Field("noticeImg", &ShowNotice::noticeImg)
        .Field("noticeText", &ShowNotice::noticeText);
    using W = PanelGame;
    // The compiler checks the member pointers but not the strings, so a misspelled key still
    // builds. Renaming a member leaves its key unchanged.
    TypeRegistry::Register<W>("PanelGame")
        .Field("itemTemplate", &W::itemTemplate)
        .Field("scroll", &W::scroll)
        .Field("_content", &W::_content)
        .Field("backMenuebtn", &W::backMenuebtn)
        .Field("backbtnImgBg", &W::backbtnImgBg)
        .Field("backbtnImg", &W::backbtnImg)
        .Field("m_helpTool", &W::m_helpTool)
        .Field("_noticeImg", &W::_noticeImg)
        .Field("m_paintRoomTool", &W::m_paintRoomTool)
        .Field("m_PopVideoController", &W::m_PopVideoController)
        .Field("locateBtn", &W::locateBtn)
        .Field("progressRoot", &W::progressRoot)
        .Field("topRightRoot", &W::topRightRoot)
        .Field("bottomRightUp", &W::bottomRightUp)
        .Field("bottomRightDown", &W::bottomRightDown)
        .Field("bottomLeftUp", &W::bottomLeftUp)
        .Field("bottomLeftDown", &W::bottomLeftDown);
  }
  // Sits outside the guard, so it runs on every call, even when the tables already exist.
  UIWindowClassRegistry::Register<PanelGame>("PanelGame");
}
