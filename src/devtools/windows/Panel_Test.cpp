/*
 * Drives a panel of test controls whose visibility follows other parts of the program. OnInit
 * hides most controls and subscribes to window and paint events; the settings window brings up one
 * group, and a finished paint start-up brings up the paint buttons. Clicks change values held in
 * shared helpers such as GlobalData and DataHelper, and a Refresh method then reads them back, so
 * labels show what was stored. The panel keeps no copy of those values.
 */
#include "devtools/windows/Panel_Test.h"

#include <string>

#include "app_shell/GameHelper.h"
#include "app_shell/UILogicController.h"
#include "app_shell/windows/Panel_GameSetting.h"
#include "content/catalogue/DataHelper.h"
#include "content/configuration/ServerConfigHelper.h"
#include "devtools/log/LorviDebug.h"
#include "framework/GlobalData.h"
#include "framework/hubs/GameResponse.h"
#include "framework/time/LV_ClockMgr.h"
#include "ui/UIManager.h"

namespace {

constexpr const char* kLogWindow = "GUI_Debug";
constexpr const char* kLanguageWindow = "Panel_LanguageTest";

// This overload does the work and accepts null; the handle versions below forward to it, so
// controls not assigned to the panel are skipped.
void SetShown(engine::SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}
template <class T>
void SetShown(const engine::Handle<T>& h, bool shown) {
  if (T* c = h.Get()) SetShown(c->sceneObject(), shown);
}
void SetShown(const engine::Handle<engine::SceneObject>& h, bool shown) { SetShown(h.Get(), shown); }

template <class T>
bool Is(const engine::Handle<T>& h, engine::SceneObject* o) {
  // The null test comes first, so an unassigned handle matches no button and is never
  // dereferenced.
  return h.Get() && h->sceneObject() == o;
}

}  // namespace

void Panel_Test::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Top;
  property.bgMaskMode = UIWindowBgMaskMode::None;
  // Keeps this panel from counting as the top window while it is displayed with others.
  property.allowBecomeTopWindow = false;
}

void Panel_Test::OnInit() {
  ShowPaintButtons(false);
  SetShown(btn_Switch, false);
  SetShown(btn_Language, false);
  SetShown(root_activeDay, false);
  SetShown(root_activeDate, false);
  SetShown(btn_AddHintCount, false);
  if (UIManager* ui = UIManager::Instance()) {
    // The callbacks capture this panel, so their connections are kept in m_Connections and
    // released together in OnDestroyWindow.
    m_Connections.push_back(ui->onWindowShowImmediate.Connect([this](LV_AWindow& w) { OnWindowShow(w); }));
    m_Connections.push_back(ui->onWindowHideImmediate.Connect([this](LV_AWindow& w) { OnWindowHide(w); }));
  }
  m_Connections.push_back(GameResponse::Paint::onPaintInitProcess.Connect([this](auto) { OnPaintInitProcess(); }));
  m_Connections.push_back(GameResponse::Paint::onPaintInitFinish.Connect([this](auto) { OnPaintInitFinish(); }));
  m_Connections.push_back(GameResponse::Paint::onFinishAllPaint.Connect([this](auto) { OnFinishAllPaint(); }));
  m_Connections.push_back(GameResponse::Paint::onExitPaint.Connect([this](auto) { OnExitPaint(); }));
}

void Panel_Test::OnDestroyWindow() { m_Connections.clear(); }

void Panel_Test::ShowSettingsControls(bool show) {
  SetShown(btn_Language, show);
  SetShown(btn_Switch, show);
  SetShown(root_activeDay, show);
  SetShown(root_activeDate, show);
  SetShown(btn_AddHintCount, show);
  SetShown(btn_PaintViewConfig, show);
}

void Panel_Test::ShowPaintButtons(bool show) {
  SetShown(btn_PaintAll, show);
  SetShown(btn_PaintSelectedGroup, show);
}

void Panel_Test::OnWindowShow(LV_AWindow& window) {
  // Reacts only to the settings window. The log window that RefreshHideFlag may show from here is
  // ignored by the same test, so it cannot start another round.
  if (!dynamic_cast<Panel_GameSetting*>(&window)) return;
  ShowSettingsControls(true);
  // The labels are refreshed on every showing, as the values may have changed since the last one.
  RefreshHideFlag();
  RefreshActiveDayShow();
  RefreshActiveDateShow();
  RefreshHintCountShow();
  RefreshPaintViewConfigShow();
}

void Panel_Test::OnWindowHide(LV_AWindow& window) {
  if (dynamic_cast<Panel_GameSetting*>(&window)) ShowSettingsControls(false);
}

void Panel_Test::OnPaintInitFinish() {
  // The flag is read when painting becomes ready; toggling it later leaves the buttons as they are
  // until another paint event.
  if (!GlobalData::HideDebugFlag()) ShowPaintButtons(true);
}
void Panel_Test::OnFinishAllPaint() { ShowPaintButtons(false); }
void Panel_Test::OnExitPaint() { ShowPaintButtons(false); }

// Besides updating the label, this applies the flag to the log window: "ON" hides it and "OFF"
// shows it. Without a UIManager only the label changes.
void Panel_Test::RefreshHideFlag() {
  const bool hide = GlobalData::HideDebugFlag();
  if (engine::Text* t = text_hide_debug.Get()) t->set_text(hide ? "ON" : "OFF");
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  if (hide) {
    // Hiding is requested only for a window that is currently shown.
    if (ui->IsShown(kLogWindow)) ui->HideWindow(kLogWindow);
  } else {
    ui->ShowWindow(kLogWindow);
  }
}

void Panel_Test::RefreshActiveDayShow() {
  if (engine::Text* t = lb_activeDay.Get()) t->set_text(std::to_string(GlobalData::activeDayCount()));
}

void Panel_Test::RefreshActiveDateShow() {
  engine::Text* t = text_CurDate.Get();
  if (!t) return;
  LV_ClockMgr* clock = LV_ClockMgr::Instance();
  // The text comes from the clock's current time, not from the day offset, and is blank while
  // there is no clock.
  t->set_text(clock ? clock->TimeValue().ToString() : std::string());
}

void Panel_Test::RefreshHintCountShow() {
  if (engine::Text* t = lb_HintCount.Get()) t->set_text(std::to_string(DataHelper::GetAwardHintCount()));
}

void Panel_Test::RefreshPaintViewConfigShow() {
  engine::Text* t = lb_PaintViewConfig.Get();
  UILogicController* flow = UILogicController::Instance();
  // A missing controller counts as not configured, so the label then shows the random choice and
  // nothing is logged.
  const bool configured = flow && flow->isUsePaintViewConfig();
  if (!configured) {
    if (t) t->set_text("填色界面随机");
    return;
  }
  if (t) t->set_text("填色界面使用配置");
  static const char* const kVersions[] = {"A", "B", "C"};
  const int v = ServerConfigHelper::UseNewOrOldPaintView();
  // Values outside 0 to 2 fall back to the first name, which keeps the array access in range: 1
  // gives "B", while -1 and 3 both give "A".
  LorviDebug::Log(std::string("当前配置的填色界面: ") + kVersions[v >= 0 && v < 3 ? v : 0]);
}

void Panel_Test::OnClickButton(engine::SceneObject* button) {
  if (!button) return;
  if (Is(btn_PaintAll, button)) {
    GameHelper::AutoPaintAll();
  } else if (Is(btn_PaintSelectedGroup, button)) {
    GameHelper::AutoPaintCurrentSelectedGroup();
  } else if (Is(btn_Switch, button)) {
    // The flag must be flipped before the refresh, which reads it again to decide whether the log
    // window is shown.
    GlobalData::setHideDebugFlag(!GlobalData::HideDebugFlag());
    RefreshHideFlag();
  } else if (Is(btn_Language, button)) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowWindow(kLanguageWindow);
  } else if (Is(btn_AddActiveDay_1, button) || Is(btn_AddActiveDay_10, button)) {
    // Both buttons share this branch, so the second test picks the step: from 5, the first button
    // gives 6 and the other 15.
    GlobalData::setActiveDayCount(GlobalData::activeDayCount() + (Is(btn_AddActiveDay_1, button) ? 1 : 10));
    RefreshActiveDayShow();
  } else if (Is(btn_AddDate_1, button) || Is(btn_AddDate_3, button) || Is(btn_MinusDate_1, button)) {
    // The step is 1, 3 or -1. It changes the stored date count, while the label refreshed
    // afterwards shows the clock's time.
    const int by = Is(btn_AddDate_1, button) ? 1 : Is(btn_AddDate_3, button) ? 3 : -1;
    GlobalData::setActiveDateCount(GlobalData::activeDateCount() + by);
    RefreshActiveDateShow();
  } else if (Is(btn_AddHintCount, button)) {
    // Adds to the present count rather than replacing it, so 20 hints become 120.
    DataHelper::SetAwardHintCount(DataHelper::GetAwardHintCount() + 100, true);
    RefreshHintCountShow();
  } else if (Is(btn_PaintViewConfig, button)) {
    if (UILogicController* flow = UILogicController::Instance())
      flow->setUsePaintViewConfig(!flow->isUsePaintViewConfig());
    // The refresh runs even without a controller, in which case the label shows the unconfigured
    // state.
    RefreshPaintViewConfigShow();
  }
}
