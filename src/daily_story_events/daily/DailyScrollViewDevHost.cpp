/*
 * Puts the older daily grid on a developer canvas and plays the menu event that opens it. Since
 * the view's first start switches its parent off, a frame handler waits for that before it turns
 * the holder on again.
 */
#include "daily_story_events/daily/DailyScrollViewDevHost.h"

#include <memory>

#include "daily_story_events/DevViewHolder.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/io/templates.h"
#include "framework/hubs/HubEvent.h"
#include "framework/hubs/UIAction.h"

bool ShowDailyScrollViewDevView(engine::Transform* canvas) {
  engine::SceneObject* holder = MakeDevViewHolder(canvas);
  if (!engine::Templates::Instantiate("UI/Daily/DailyScrollView", holder->transform())) {
    LOG_WARNING("--dev-view DailyScrollView: the template UI/Daily/DailyScrollView gave no view");
    return false;
  }
  engine::Handle<engine::SceneObject> h(holder);
  // The handler must remove itself, but its id is known only after it is added, so both sides
  // share this box.
  auto id = std::make_shared<int>(0);
  *id = engine::Engine::AddPhaseHandler(engine::FramePhase::EndOfFrame, [h, id] {
    engine::SceneObject* o = h.Get();
    if (!o) {
      engine::Engine::RemovePhaseHandler(*id);
      return;
    }
    if (o->ActiveSelf()) return;  // the view's first start has not run yet
    // Removed before the holder comes on, so the opening runs once.
    engine::Engine::RemovePhaseHandler(*id);
    o->SetActive(true);
    RaiseEvent(UIAction::onClickBottomMenue, [](ClickBottomMenueArgs& a) {
      a.munueIndex = 1;
      a.bottomMainMenue = BottomMainMenuType::Daily;
    });
  });
  return true;
}
