/*
 * Waits in a per-frame input handler until the data, the main window and, if asked for, the event
 * list are ready, then passes the event id once to MainListener_DZ. The event list's end arrives
 * through a separate callback that sets a flag in the shared Pending state.
 */
#include "app/EventRewardOption.h"

#include <memory>

#include "app/OpenStoryOption.h"
#include "app_shell/MainListener_DZ.h"
#include "content/catalogue/DataManager.h"
#include "engine/core/delegate.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "framework/hubs/GameResponse.h"

namespace {

struct Pending {
  int phaseId = 0;
  bool eventListDone = false;
  engine::ScopedConnection eventList;
};

}  // namespace

void EventRewardOption::Arm() const {
  if (eventId.empty()) return;
  auto pending = std::make_shared<Pending>();
  // Without the wait the flag starts true, so the frame check below needs no second case. With it,
  // only the callback sets the flag, so Arm has to run before the load ends.
  pending->eventListDone = !afterEventList;
  if (afterEventList) {
    // Pending owns the connection, and the connection holds this callback. A strong pointer here
    // would close a cycle and keep both alive.
    std::weak_ptr<Pending> weak = pending;
    pending->eventList = GameResponse::Common::onFBEventDataLoadFinish.Connect(
        [weak](const std::shared_ptr<FBEventDataLoadFinishArgs>&) {
          if (auto p = weak.lock()) p->eventListDone = true;
        });
  }
  const std::string id = eventId;
  pending->phaseId = engine::Engine::AddPhaseHandler(engine::FramePhase::Input, [pending, id] {
    const DataManager* data = DataManager::InstanceNotAutoCreate();
    if (!data || !data->isDone() || !pending->eventListDone || !OpenStoryOption::MainWindowShown()) return;
    engine::Engine::RemovePhaseHandler(pending->phaseId);
    pending->eventList = {};
    LOG_INFO("--event-reward: handing event '" + id + "' to the app-level listener as a deep link would");
    MainListener_DZ::Instance()->ShowActivityRewardWindow(id, "");
  });
}
