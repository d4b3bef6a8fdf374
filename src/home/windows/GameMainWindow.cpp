#include "home/windows/GameMainWindow.h"

#include "engine/core/log.h"

void GameMainWindow::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Normal;
  property.bgMaskMode = UIWindowBgMaskMode::None;
}

void GameMainWindow::OnAfterShow(const LV_WindowParamPtr&) {
  engine::WriteLog(engine::LogType::Log, "GameMainWindow (least form): shown; no gallery or home screens yet");
}
