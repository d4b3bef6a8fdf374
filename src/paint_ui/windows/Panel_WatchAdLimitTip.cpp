/*
 * Hides the room joystick after the base class has prepared the window, and on hiding brings it
 * back before the base class does its own work.
 */
#include "paint_ui/windows/Panel_WatchAdLimitTip.h"

#include "ui/shared/RoomJoystick.h"

void Panel_WatchAdLimitTip::OnBeforeShow(const LV_WindowParamPtr& showData) {
  Panel_UseCoinTip::OnBeforeShow(showData);
  RoomJoystick::ShowJoy(false);
}

void Panel_WatchAdLimitTip::OnBeforeHide(const LV_WindowParamPtr& hideData) {
  RoomJoystick::ShowJoy(true);
  Panel_UseCoinTip::OnBeforeHide(hideData);
}
