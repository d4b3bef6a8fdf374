/*
 * Relays pointer presses and releases to the onPress delegate with the owning object and a down
 * flag, and makes no call while the delegate has no handlers.
 */
#include "ui/LV_UIPressListener.h"

#include "engine/core/scene_object.h"

LV_UIPressListener* LV_UIPressListener::Get(engine::SceneObject* go) {
  if (!go) return nullptr;
  if (auto* found = go->GetComponent<LV_UIPressListener>()) return found;
  return go->AddComponent<LV_UIPressListener>();
}

void LV_UIPressListener::on_pointer_down(engine::PointerEventData& e) {
  if (onPress.HasHandlers()) onPress(*sceneObject(), true, e);
}
void LV_UIPressListener::on_pointer_up(engine::PointerEventData& e) {
  if (onPress.HasHandlers()) onPress(*sceneObject(), false, e);
}
