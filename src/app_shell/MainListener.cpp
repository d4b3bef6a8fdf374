/*
 * Connects start-up and save events to the window manager, the activity hub and the stored
 * preferences. OnInit makes the subscriptions, installs a default activity record and works out
 * once whether a picture can be resumed. After that the handlers do the work: the data load opens
 * the start-up window, a loaded activity configuration is flagged and announced, and a save check
 * point writes the list of entered pictures.
 */
#include "app_shell/MainListener.h"

#include <memory>

#include "app_shell/HubListen.h"
#include "content/catalogue/DataHelper.h"
#include "content/configuration/ServerConfigHelper.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "framework/GamePrefs.h"
#include "framework/GamePrefsKey.h"
#include "framework/JsonHelper.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/UIAction.h"
#include "framework/hubs/UIEventAction.h"
#include "ui/UIManager.h"

void MainListener::OnInit() {
  static bool resetRegistered = false;
  // OnInit runs again for the fresh listener after a world reset, but the reset hook must be
  // registered just once per process, hence the static flag.
  if (!resetRegistered) {
    resetRegistered = true;
    engine::World::AddStaticReset([] { ResetInstanceForTests(); });
  }
  m_connections.push_back(ListenHub(GameResponse::Common::onDataInitStart, "onDataInitStart", [this](const auto&) {
    if (!showsStartUpWindow) return;
    // At once, so the start-up window listens before the load reports its progress.
    if (UIManager* windows = UIManager::InstanceNotAutoCreate()) windows->ShowWindow(kStartUpWindow);
    else LOG_WARNING("MainListener: no window manager; the start-up window is not shown");
  }));
  m_connections.push_back(ListenHub(UIEventAction::onFinishLoadChristmasActivityConfig,
                                    "onFinishLoadChristmasActivityConfig", [](const auto&) {
                                      // The flag is set before the event is raised, so a handler
                                      // that reads it already finds it true.
                                      UIAction::isOnFinishLoadChristmasActivityConfig = true;
                                      UIAction::OnActivityLoadFinish.Raise();
                                    }));
  auto activity = std::make_shared<ActivityClass>();
  activity->activityName = ActivityName::_default;
  UIAction::activityClass = std::move(activity);
  m_connections.push_back(ListenHub(GameResponse::Data::onSaveGameDataCheckPoint, "onSaveGameDataCheckPoint",
                                    [](const auto&) { SaveRecordPicNames(); }));
  const std::optional<std::string> lastPic = DataHelper::GetLastPaintingPicNameID_OnQuit();
  // A missing id and an empty one both mean there is nothing to resume.
  isCanRecovery = ServerConfigHelper::GetResumeSwitch() && lastPic && !lastPic->empty();
}

void MainListener::SaveRecordPicNames() {
  const std::optional<std::string> json = JsonHelper::ToJson(UIAction::ClickedPicNameLists);
  if (!json) {
    LOG_WARNING("MainListener: the entered pictures could not be written; \"RecordPicName\" is left as it was");
    return;
  }
  GamePrefs::SetString(GamePrefsKey::RecordPicName, *json);
}
