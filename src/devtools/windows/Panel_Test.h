#pragma once

#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/core/scoped_connection.h"
#include "ui/LV_AWindow.h"

// The developer test panel on the top layer (never the top window): controls that show while the settings window is
// open (the language panel, the log-window switch, the active-day and date counters, +100 hints, the paint-screen
// layout rule) and, while a picture is painted and debug aids are not hidden, two auto-paint buttons.
class Panel_Test : public LV_AWindow {
 public:
  engine::Handle<engine::Button> btn_Switch;
  engine::Handle<engine::Text> text_hide_debug;
  engine::Handle<engine::Button> btn_PaintAll;
  engine::Handle<engine::Button> btn_PaintSelectedGroup;
  engine::Handle<engine::Button> btn_Language;
  engine::Handle<engine::SceneObject> root_activeDay;
  engine::Handle<engine::Button> btn_AddActiveDay_1;
  engine::Handle<engine::Button> btn_AddActiveDay_10;
  engine::Handle<engine::Text> lb_activeDay;
  engine::Handle<engine::SceneObject> root_activeDate;
  engine::Handle<engine::Button> btn_AddDate_1;
  engine::Handle<engine::Button> btn_AddDate_3;
  engine::Handle<engine::Button> btn_MinusDate_1;
  engine::Handle<engine::Text> text_CurDate;
  engine::Handle<engine::Button> btn_PaintViewConfig;
  engine::Handle<engine::Text> lb_PaintViewConfig;
  engine::Handle<engine::Button> btn_AddHintCount;
  engine::Handle<engine::Text> lb_HintCount;

  void OnWindowShow(LV_AWindow& window);
  void OnWindowHide(LV_AWindow& window);
  void OnPaintInitProcess() {}
  void OnPaintInitFinish();
  void OnFinishAllPaint();
  void OnExitPaint();
  void RefreshHideFlag();
  void RefreshActiveDayShow();
  void RefreshActiveDateShow();
  void RefreshHintCountShow();
  void RefreshPaintViewConfigShow();

 protected:
  void OnInitProperty(UIWindowProperty& property) override;
  void OnInit() override;
  void OnDestroyWindow() override;
  void OnClickButton(engine::SceneObject* button) override;

 private:
  void ShowSettingsControls(bool show);
  void ShowPaintButtons(bool show);
  std::vector<engine::ScopedConnection> m_Connections;
};
