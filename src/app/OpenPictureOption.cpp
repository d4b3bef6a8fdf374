/*
 * Waits in an input handler until the data is loaded and the start-up window is gone, then raises
 * one gallery click for the picture.
 */
#include "app/OpenPictureOption.h"

#include <memory>

#include "ads_analytics/EventMgr.h"
#include "content/catalogue/DataManager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "framework/hubs/HubEvent.h"
#include "framework/hubs/UIBridge.h"
#include "ui/UIManager.h"

bool OpenPictureOption::ReadyForClick() {
  const DataManager* data = DataManager::InstanceNotAutoCreate();
  const UIManager* windows = UIManager::InstanceNotAutoCreate();
  // The start-up window must be absent from the manager, not just hidden. A missing data or window
  // manager also counts as not ready.
  return data && data->isDone() && windows && windows->FindWindow("Panel_PreLoading_New") == nullptr;
}

void OpenPictureOption::Click(const std::string& pictureId) {
  // Sent before the click event, so the image start is recorded ahead of whatever the click sets
  // off.
  EventMgr::SendImageStart(pictureId, "work");
  RaiseEvent(UIBridge::onPictureItemClick, [&](PictureItemClickArgs& a) {
    a.picName = pictureId;
    a.viewType = PicViewType::Gallery;
  });
}

void OpenPictureOption::Arm() const {
  if (pictureId.empty()) return;
  auto id = std::make_shared<int>(0);
  const std::string pic = pictureId;
  *id = engine::Engine::AddPhaseHandler(engine::FramePhase::Input, [id, pic] {
    if (!ReadyForClick()) return;
    // The handler removes itself first, so the click is raised once and not on each later frame.
    engine::Engine::RemovePhaseHandler(*id);
    LOG_INFO("--open-picture: opening '" + pic + "' as a gallery tap would");
    Click(pic);
  });
}
