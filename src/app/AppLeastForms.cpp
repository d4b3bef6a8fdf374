#include "app/AppLeastForms.h"

#include <atomic>

#include "ads_analytics/AnalyticsEnvironment.h"
#include "ads_analytics/LV_AdMgr.h"
#include "app_shell/MainListener_DZ.h"
#include "engine/core/log.h"
#include "ui/shared/RoomJoystick.h"

namespace least_form {
namespace {

// Written past the log's minimum severity (the game system keeps only errors): a missing piece must show in every
// run's log, and it is no error.
// An information line (the log file only, unless --verbose): a least form is expected in this version, not a fault.
void Note(const std::string& line) { engine::WriteLog(engine::LogType::Log, line); }

void LogFirstUse(std::atomic<bool>& logged, const std::string& line) {
  if (!logged.exchange(true)) Note(line);
}

std::atomic<bool> g_roomLogged{false};
std::atomic<bool> g_joystickLogged{false};

}  // namespace

bool NeverInPictureRoom() {
  LogFirstUse(g_roomLogged, std::string(kNoPictureRoom) + ": no picture room yet; the player is never inside it");
  return false;
}

void NoPictureRoomJoystick(bool show) {
  LogFirstUse(g_joystickLogged,
              std::string(kNoRoomJoystick) + ": no picture room yet; no joystick to " + (show ? "show" : "hide"));
}

void SetAll() {
  g_roomLogged = false;
  g_joystickLogged = false;
  MainListener_DZ::Sources::Get().isInGalleryRoom = &NeverInPictureRoom;
  RoomJoystick::showJoy = &NoPictureRoomJoystick;
}

}  // namespace least_form
