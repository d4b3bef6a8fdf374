#include "app/AppLeastForms.h"

#include <atomic>

#include "ads_analytics/AnalyticsEnvironment.h"
#include "ads_analytics/LV_AdMgr.h"
#include "app_shell/MainListener_DZ.h"
#include "content/agents/LV_PlayerConfigAgent.h"
#include "engine/core/log.h"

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

}  // namespace

void BonusTipAsLogLine(const std::string& picName, std::function<void()>) {
  Note(std::string(kBonusTip) + ": no bonus tip window yet; the bonus reward of '" + picName + "' is not taken");
}

bool NeverInPictureRoom() {
  LogFirstUse(g_roomLogged, std::string(kNoPictureRoom) + ": no picture room yet; the player is never inside it");
  return false;
}

void SetAll() {
  g_roomLogged = false;
  MainListener_DZ::Sources::Get().isInGalleryRoom = &NeverInPictureRoom;
  LV_PlayerConfigAgent::openBonusTip = &BonusTipAsLogLine;
}

}  // namespace least_form
