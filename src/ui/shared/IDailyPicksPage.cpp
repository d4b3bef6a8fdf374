/*
 * Finds the daily-picks page on a scene object by testing its components against the interface in
 * turn.
 */
#include "ui/shared/IDailyPicksPage.h"

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

IDailyPicksPage* IDailyPicksPage::Of(engine::SceneObject* object) {
  if (!object) return nullptr;
  for (engine::Component* c : object->GetComponents<engine::Component>())
    if (auto* page = dynamic_cast<IDailyPicksPage*>(c)) return page;
  return nullptr;
}
