/*
 * Finds the tab panel on a scene object by testing its components against the interface in turn.
 */
#include "ui/shared/IGameMainPanel.h"

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

IGameMainPanel* IGameMainPanel::Of(engine::SceneObject* object) {
  if (!object) return nullptr;
  for (engine::Component* c : object->GetComponents<engine::Component>())
    if (auto* panel = dynamic_cast<IGameMainPanel*>(c)) return panel;
  return nullptr;
}
