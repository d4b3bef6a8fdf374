/*
 * Hands each pointer event to its delegate if that has handlers. Get reuses the relay already on
 * an object, so several callers share its delegates. Down and up share one delegate, as do enter
 * and exit, told apart by a bool.
 */
#include "ui/LV_UIEventListener.h"

#include "engine/core/scene_object.h"

LV_UIEventListener* LV_UIEventListener::Get(engine::SceneObject* go) {
  if (!go) return nullptr;
  if (auto* found = go->GetComponent<LV_UIEventListener>()) return found;
  return go->AddComponent<LV_UIEventListener>();
}

void LV_UIEventListener::on_pointer_click(Event& e) {
  // The check comes first, so an event without handlers ends here before sceneObject() is
  // dereferenced.
  if (onClick.HasHandlers()) onClick(*sceneObject(), e);
}
void LV_UIEventListener::on_pointer_down(Event& e) {
  if (onPress.HasHandlers()) onPress(*sceneObject(), true, e);
}
void LV_UIEventListener::on_pointer_up(Event& e) {
  if (onPress.HasHandlers()) onPress(*sceneObject(), false, e);
}
void LV_UIEventListener::on_pointer_enter(Event& e) {
  if (onHover.HasHandlers()) onHover(*sceneObject(), true, e);
}
void LV_UIEventListener::on_pointer_exit(Event& e) {
  if (onHover.HasHandlers()) onHover(*sceneObject(), false, e);
}
void LV_UIEventListener::on_begin_drag(Event& e) {
  if (onBeginDrag.HasHandlers()) onBeginDrag(*sceneObject(), e);
}
void LV_UIEventListener::on_drag(Event& e) {
  if (onDrag.HasHandlers()) onDrag(*sceneObject(), e);
}
void LV_UIEventListener::on_end_drag(Event& e) {
  if (onEndDrag.HasHandlers()) onEndDrag(*sceneObject(), e);
}
