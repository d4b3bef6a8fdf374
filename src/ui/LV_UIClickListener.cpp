/*
 * Passes clicks to onClick; Get reuses an existing relay, so handlers from several callers meet on
 * the same delegate.
 */
#include "ui/LV_UIClickListener.h"

#include "engine/core/scene_object.h"

LV_UIClickListener* LV_UIClickListener::Get(engine::SceneObject* go) {
  if (!go) return nullptr;
  if (auto* found = go->GetComponent<LV_UIClickListener>()) return found;
  return go->AddComponent<LV_UIClickListener>();
}

void LV_UIClickListener::on_pointer_click(engine::PointerEventData& e) {
  if (onClick.HasHandlers()) onClick(*sceneObject(), e);
}
