/*
 * Sets the window up as a popup over a black mask and writes a log line whenever it is shown.
 */
#include "home/windows/Panel_DailyCoin.h"

#include "engine/core/log.h"

void Panel_DailyCoin::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Popup;
  property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void Panel_DailyCoin::OnAfterShow(const LV_WindowParamPtr&) {
  engine::WriteLog(engine::LogType::Log, "Panel_DailyCoin (least form): shown; no daily coin reward yet");
}
