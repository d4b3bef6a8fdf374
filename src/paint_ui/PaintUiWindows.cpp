#include "paint_ui/PaintUiWindows.h"

#include "engine/core/type_registry.h"
#include "paint_ui/PaintUiComponents.h"
#include "paint_ui/windows/LVWindow_SoundSelect.h"
#include "paint_ui/windows/Panel_PaintDetail.h"
#include "paint_ui/windows/Panel_PaintFinish.h"
#include "paint_ui/windows/Panel_RemoveMark.h"
#include "paint_ui/windows/Panel_ShareTip.h"
#include "paint_ui/windows/Panel_PaintView_Third.h"
#include "paint_ui/windows/Panel_RecordLoading.h"
#include "paint_ui/windows/Panel_SharePicLoading.h"
#include "ui/UIWindowClassRegistry.h"

void RegisterPaintUiWindows() {
  if (!engine::TypeRegistry::Find("LVWindow_SoundSelect")) {
    engine::TypeRegistry::Register<LVWindow_SoundSelect>("LVWindow_SoundSelect")
        .Field("panel", &LVWindow_SoundSelect::panel)
        .Field("itemsSelectFrame", &LVWindow_SoundSelect::itemsSelectFrame)
        .Field("itemsRoot", &LVWindow_SoundSelect::itemsRoot);
  }
  UIWindowClassRegistry::Register<LVWindow_SoundSelect>("LVWindow_SoundSelect");
  if (!engine::TypeRegistry::Find("Panel_PaintView_Third")) {
    engine::TypeRegistry::Register<Panel_PaintView_Third>("Panel_PaintView_Third")
        .Field("btn_back", &Panel_PaintView_Third::btn_back)
        .Field("m_progressText", &Panel_PaintView_Third::m_progressText);
  }
  UIWindowClassRegistry::Register<Panel_PaintView_Third>("Panel_PaintView_Third");
  Panel_RecordLoading::RegisterWindowClass();
  Panel_SharePicLoading::RegisterWindowClass();
  RegisterPaintUiComponents();
  Panel_PaintFinish::Register();
  Panel_PaintDetail::Register();
  Panel_RemoveMark::Register();
  Panel_ShareTip::Register();
}
