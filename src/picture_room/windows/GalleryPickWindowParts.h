#pragma once

#include "content/catalogue/DataManager.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"

class LV_PlayerConfigAgent;

// Small steps the pick window's files (its HUD, offers and tutorial) share.
namespace gallery_pick {

inline void SetActive(engine::Component* c, bool on) {
  if (c) c->sceneObject()->SetActive(on);
}
inline void SetActive(engine::SceneObject* o, bool on) {
  if (o) o->SetActive(on);
}

// The player's save, when the data layer is up.
inline LV_PlayerConfigAgent* Player() {
  DataManager* data = DataManager::InstanceNotAutoCreate();
  return data ? data->playerDataProxy() : nullptr;
}

}  // namespace gallery_pick
