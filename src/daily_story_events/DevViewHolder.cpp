/*
 * Builds the object that developer views are put under, stretched over its parent and given a
 * canvas of its own.
 */
#include "daily_story_events/DevViewHolder.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/scene_object.h"

engine::SceneObject* MakeDevViewHolder(engine::Transform* canvas) {
  engine::SceneObject* holder = engine::SceneObject::Create("DevViewHolder", canvas);
  engine::RectTransform* rt = engine::EnsureRectTransform(holder);
  rt->set_anchors({0, 0}, {1, 1});
  // With the anchors at opposite corners, a zero size delta means exactly the parent's size.
  rt->set_size_delta({0, 0});
  auto* own = holder->AddComponent<engine::Canvas>();
  own->override_sorting = true;
  own->sorting_order = 30000;
  holder->AddComponent<engine::GraphicRaycaster>();
  return holder;
}
