/*
 * Puts the activity list on a developer canvas and keeps it visible. The list switches itself off
 * when its data has been read, so a handler at the end of each frame switches it on again, and the
 * first time also raises the bottom menu event. The handler ends itself once the list is gone.
 */
#include "daily_story_events/activity_list/ActivityListDevHost.h"

#include <memory>

#include "daily_story_events/DevViewHolder.h"
#include "daily_story_events/activity_list/LV_Windowactivity.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/io/templates.h"
#include "framework/hubs/HubEvent.h"
#include "framework/hubs/UIAction.h"

namespace {
constexpr const char* kTemplate = "UI/Activity/LV_Windowactivity";
}

LV_Windowactivity* ShowActivityListDevView(engine::Transform* canvas) {
  engine::SceneObject* holder = MakeDevViewHolder(canvas);
  engine::SceneObject* view = engine::Templates::Instantiate(kTemplate, holder->transform());
  LV_Windowactivity* list = view ? view->GetComponent<LV_Windowactivity>() : nullptr;
  if (!list) {
    LOG_WARNING(std::string("--dev-view Windowactivity: the template ") + kTemplate + " gave no activity list");
    return nullptr;
  }
  // The handler outlives this call, so it holds the list by handle and its own state in shared
  // boxes.
  engine::Handle<LV_Windowactivity> h(list);
  auto started = std::make_shared<bool>(false);
  // The handler's id is known only after it has been added; the box lets the handler read it later
  // to remove itself.
  auto id = std::make_shared<int>(0);
  *id = engine::Engine::AddPhaseHandler(engine::FramePhase::EndOfFrame, [h, id, started] {
    LV_Windowactivity* l = h.Get();
    if (!l) {
      engine::Engine::RemovePhaseHandler(*id);
      return;
    }
    // Every data pass (the first start's, and a later one when the event list arrives) hides the list.
    if (l->sceneObject()->ActiveSelf()) return;
    l->sceneObject()->SetActive(true);
    // Later passes only show the list again; the menu event is raised once.
    if (*started) return;
    *started = true;
    RaiseEvent(UIAction::onClickBottomMenue, [](ClickBottomMenueArgs& a) {
      a.munueIndex = static_cast<int>(BottomMainMenuType::Activity);
      a.bottomMainMenue = BottomMainMenuType::Activity;
    });
  });
  return list;
}
