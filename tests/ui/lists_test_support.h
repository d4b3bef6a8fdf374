#pragma once

// Scenes for the list, pager and drag-relay tests: an overlay canvas the size of the screen, scroll rectangles
// with an image that takes the pointer, and pointer gestures queued on the engine's input (any finger, any pace).

#include <string>

#include "engine/canvas/canvas.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/render/render_target.h"
#include "support/test_world.h"

namespace lists_test {

inline engine::RectTransform* Rect(engine::SceneObject* o, engine::Vector2 size, engine::Vector2 anchor,
                                   engine::Vector2 pivot) {
  auto* r = engine::EnsureRectTransform(o);
  r->set_anchors(anchor, anchor);
  r->set_pivot(pivot);
  r->set_size_delta(size);
  r->set_anchored_position({0, 0});
  return r;
}

// The overlay canvas, the size of the screen.
inline engine::SceneObject* MakeCanvas() {
  engine::SceneObject* canvas = engine::SceneObject::Create("Canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::GraphicRaycaster>();
  return canvas;
}

// A rectangle centred in its parent with an image that takes the pointer.
inline engine::SceneObject* MakePanel(const std::string& name, engine::Transform* parent, engine::Vector2 size) {
  engine::SceneObject* o = engine::SceneObject::Create(name, parent);
  Rect(o, size, {0.5f, 0.5f}, {0.5f, 0.5f});
  o->AddComponent<engine::Image>();
  return o;
}

// A content rectangle pinned to its viewport's top-left corner.
inline engine::RectTransform* MakeContent(engine::Transform* parent, engine::Vector2 size) {
  return Rect(engine::SceneObject::Create("Content", parent), size, {0.f, 1.f}, {0.f, 1.f});
}

inline void Queue(engine::InputEvent::Type type, int pointer, engine::Vector2 at) {
  engine::InputEvent e;
  e.type = type;
  e.pointer = pointer;
  e.position = at;
  engine::Input::instance().queue(e);
}

// One finger pressed at `from`, moved to `from + by` in `frames` even steps (one a frame), released there.
inline void Swipe(testing_support::TestWorld& world, engine::Vector2 from, engine::Vector2 by, int frames,
                  int pointer = 0) {
  Queue(engine::InputEvent::Type::Down, pointer, from);
  world.StepFrame();
  for (int i = 1; i <= frames; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    Queue(engine::InputEvent::Type::Move, pointer, {from.x + by.x * t, from.y + by.y * t});
    world.StepFrame();
  }
  Queue(engine::InputEvent::Type::Up, pointer, {from.x + by.x, from.y + by.y});
  world.StepFrame();
}

}  // namespace lists_test
