/*
 * Registers the paint family's component types and window classes under their names. The two
 * windows handled directly here take two steps: the type registry binds field names to members,
 * then the window class registry receives the class. The type step is skipped when the name is
 * already known, while the window class step runs on every call. The remaining windows and
 * components are registered by functions of their own, called one after another at the end.
 */
#include "paint_ui/PaintUiWindows.h"

#include "engine/core/type_registry.h"
#include "paint_ui/PaintUiComponents.h"
#include "paint_ui/strip/BlockItem.h"
#include "paint_ui/strip/BlockPanel.h"
#include "paint_ui/tools/BaseGameTool.h"
#include "paint_ui/tools/HintTool_Third.h"
#include "paint_ui/tools/PaintViewTool_Third.h"
#include "paint_ui/windows/LVWindow_SoundSelect.h"
#include "paint_ui/windows/LegacyPaintViewTypes.h"
#include "paint_ui/windows/Panel_PaintDetail.h"
#include "paint_ui/windows/Panel_PaintFinish.h"
#include "paint_ui/windows/Panel_RemoveMark.h"
#include "paint_ui/windows/Panel_ShareTip.h"
#include "paint_ui/windows/PaintPopupWindows.h"
#include "paint_ui/windows/Panel_PaintView_Third.h"
#include "paint_ui/windows/PanelGameRegistration.h"
#include "paint_ui/windows/Panel_RecordLoading.h"
#include "paint_ui/windows/Panel_SharePicLoading.h"
#include "ui/UIWindowClassRegistry.h"

namespace {

// The paint screen's parts its template places: the strip, its swatch and the tool buttons.
void RegisterPaintScreenParts() {
  using engine::TypeRegistry;
  // BlockPanel stands for the whole group: once it is known, neither the strip nor the tool types
  // are registered again.
  if (TypeRegistry::Find("BlockPanel")) return;
  // Fields are tied to members by pointer, so a misspelt member fails to compile, while a misspelt
  // string still compiles and registers the wrong name.
  TypeRegistry::Register<BlockItem>("BlockItem")
      .Field("adjustNode", &BlockItem::adjustNode)
      .Field("scaleNode", &BlockItem::scaleNode)
      .Field("img_selectedBg", &BlockItem::img_selectedBg)
      .Field("img_item", &BlockItem::img_item)
      .Field("lb_index", &BlockItem::lb_index)
      .Field("img_finish", &BlockItem::img_finish)
      .Field("img_progress", &BlockItem::img_progress)
      .Field("img_border", &BlockItem::img_border)
      .Field("button", &BlockItem::button);
  TypeRegistry::Register<BlockPanel>("BlockPanel")
      .Field("itemTemplate", &BlockPanel::itemTemplate)
      .Field("scrollRect", &BlockPanel::scrollRect);
  // The tools are entered from base to derived: BaseGameTool, then PaintViewTool_Third, then the
  // two classes that extend it.
  TypeRegistry::Register<BaseGameTool>("BaseGameTool").Field("btn", &BaseGameTool::btn);
  TypeRegistry::Register<PaintViewTool_Third, BaseGameTool>("PaintViewTool_Third")
      .Field("shadow", &PaintViewTool_Third::shadow)
      .Field("bg", &PaintViewTool_Third::bg)
      .Field("icon", &PaintViewTool_Third::icon)
      .Field("icon_ad", &PaintViewTool_Third::icon_ad)
      .Field("new_fillAmount", &PaintViewTool_Third::new_fillAmount);
  // This type and the next bind no field of their own; they name PaintViewTool_Third, whose fields
  // are bound just above, as their base.
  TypeRegistry::Register<GetHintTool_Third, PaintViewTool_Third>("GetHintTool_Third");
  TypeRegistry::Register<GetBucketTool_Third, PaintViewTool_Third>("GetBucketTool_Third");
  // Names BaseGameTool as its base and not PaintViewTool_Third, so the shadow, background and icon
  // bindings above do not belong to it.
  TypeRegistry::Register<HintTool_Third, BaseGameTool>("HintTool_Third")
      .Field("lb_hintCount", &HintTool_Third::lb_hintCount)
      .Field("particle", &HintTool_Third::particle)
      .Field("delayTime", &HintTool_Third::delayTime);
}

}  // namespace

void RegisterPaintUiWindows() {
  // The lookup keeps the type from being entered twice. It guards this one type only, unlike the
  // group checks that cover several types at once.
  if (!engine::TypeRegistry::Find("LVWindow_SoundSelect")) {
    engine::TypeRegistry::Register<LVWindow_SoundSelect>("LVWindow_SoundSelect")
        .Field("panel", &LVWindow_SoundSelect::panel)
        .Field("itemsSelectFrame", &LVWindow_SoundSelect::itemsSelectFrame)
        .Field("itemsRoot", &LVWindow_SoundSelect::itemsRoot);
  }
  // Stays outside the check above, so the window class is registered even when the type was
  // already known.
  UIWindowClassRegistry::Register<LVWindow_SoundSelect>("LVWindow_SoundSelect");
  // Carries its own check on BlockPanel, so it does not depend on the window checks before and
  // after it.
  RegisterPaintScreenParts();
  if (!engine::TypeRegistry::Find("Panel_PaintView_Third")) {
    using W = Panel_PaintView_Third;
    // The alias W only shortens the member pointers and ends with this block; the registered name
    // is still the full class name.
    engine::TypeRegistry::Register<W>("Panel_PaintView_Third")
        .Field("blockPanel", &W::blockPanel)
        .Field("rect_bottomPanel", &W::rect_bottomPanel)
        .Field("hintTool", &W::hintTool)
        .Field("bucketTool", &W::bucketTool)
        .Field("getHintTool", &W::getHintTool)
        .Field("hintNum_text", &W::hintNum_text)
        .Field("hintAdItem", &W::hintAdItem)
        .Field("bucketNumItem", &W::bucketNumItem)
        .Field("bucketNum_text", &W::bucketNum_text)
        .Field("bucketGoldItem", &W::bucketGoldItem)
        .Field("m_coinText", &W::m_coinText)
        .Field("m_flowTipIcon", &W::m_flowTipIcon)
        .Field("m_TopTipIcon", &W::m_TopTipIcon)
        .Field("m_flowTipIconCopy", &W::m_flowTipIconCopy)
        .Field("rect_notice", &W::rect_notice)
        .Field("lb_notice", &W::lb_notice)
        .Field("finishProgress", &W::finishProgress)
        .Field("m_progress", &W::m_progress)
        .Field("m_progressText", &W::m_progressText)
        .Field("btn_back", &W::btn_back)
        .Field("btn_resetLocate", &W::btn_resetLocate);
  }
  UIWindowClassRegistry::Register<Panel_PaintView_Third>("Panel_PaintView_Third");
  RegisterPanelGame();
  Panel_RecordLoading::RegisterWindowClass();
  Panel_SharePicLoading::RegisterWindowClass();
  // Enters the finish, detail and share components before the windows registered below. Its batch
  // has a check of its own, so no lookup is needed here.
  RegisterPaintUiComponents();
  Panel_PaintFinish::Register();
  Panel_PaintDetail::Register();
  Panel_RemoveMark::Register();
  Panel_ShareTip::Register();
  RegisterPaintPopupWindows();
  RegisterLegacyPaintViewTypes();
}
