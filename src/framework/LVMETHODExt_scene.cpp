/*
 * Walks child nodes, drives a routine to its end within one call, and adjusts single coordinates,
 * alpha, sprites and scroll views on the engine objects passed in. A coordinate is changed by
 * reading the whole vector, replacing one component and writing the vector back, so the other axes
 * keep their values. Sprite lookup goes to SpTools and click blocking to LV_BtnControl. No state
 * is held here between calls.
 */
#include <algorithm>

#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "framework/LVMETHODExt.h"
#include "framework/SpTools.h"
#include "framework/LV_BtnControl.h"

namespace {
constexpr int kMaxExecuteSteps = 1000000;  // a routine waiting for something that cannot come in one call

// The step count is passed by reference through the recursion, so the limit covers a routine
// together with everything it yields, not each one separately.
void ExecuteNested(engine::Routine& routine, int& steps) {
  while (routine.MoveNext()) {
    if (++steps >= kMaxExecuteSteps) {
      LOG_ERROR("ExecuteToEnd: the routine did not end within " + std::to_string(kMaxExecuteSteps) + " steps");
      return;
    }
    // Only a nested routine is acted on, and it finishes before its parent moves again; after any
    // other kind of wait the loop resumes at once.
    engine::Wait& wait = routine.Current();
    if (wait.kind == engine::Wait::Kind::Nested && wait.nested) ExecuteNested(*wait.nested, steps);
  }
}
}  // namespace

std::optional<std::vector<engine::Transform*>> LVMETHODExt::GetChilds(
    const engine::Transform* node, const std::function<bool(engine::Transform*)>& predicate) {
  // None tells a missing node apart from a node without accepted children, which gives an empty
  // list.
  if (!node) return std::nullopt;
  std::vector<engine::Transform*> out;
  for (engine::Transform* child : node->children()) {
    if (!predicate || predicate(child)) out.push_back(child);
  }
  return out;
}

// Appends without clearing, so a caller reusing a list must empty it first. For a node with
// children A and B, where A has child C, the order added is A, C, B.
void LVMETHODExt::GetAllChildRecurse(const engine::Transform* node, std::vector<engine::Transform*>* results) {
  if (!node || !results) return;
  for (engine::Transform* child : node->children()) {
    results->push_back(child);
    GetAllChildRecurse(child, results);
  }
}

void LVMETHODExt::ExecuteToEnd(engine::Routine& routine) {
  int steps = 0;
  // A std::exception ends the run and is logged here instead of reaching the caller; steps already
  // executed keep their effects.
  try {
    ExecuteNested(routine, steps);
  } catch (const std::exception& e) {
    LOG_EXCEPTION(std::string("Exception in a routine run to its end: ") + e.what());
  }
}

namespace {
// The get and set members passed in decide between world and local space. Axis 0 is x, 1 is y and
// any other value is z.
template <class Get, class Set>
void Replace(engine::Transform* node, int axis, float value, Get get, Set set) {
  if (!node) return;
  engine::Vector3 p = (node->*get)();
  (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = value;
  (node->*set)(p);
}
}  // namespace

void LVMETHODExt::SetPositionX(engine::Transform* n, float v) {
  Replace(n, 0, v, &engine::Transform::position, &engine::Transform::SetPosition);
}
void LVMETHODExt::SetPositionY(engine::Transform* n, float v) {
  Replace(n, 1, v, &engine::Transform::position, &engine::Transform::SetPosition);
}
void LVMETHODExt::SetPositionZ(engine::Transform* n, float v) {
  Replace(n, 2, v, &engine::Transform::position, &engine::Transform::SetPosition);
}
void LVMETHODExt::SetLocalPositionX(engine::Transform* n, float v) {
  Replace(n, 0, v, &engine::Transform::localPosition, &engine::Transform::SetLocalPosition);
}
void LVMETHODExt::SetLocalPositionY(engine::Transform* n, float v) {
  Replace(n, 1, v, &engine::Transform::localPosition, &engine::Transform::SetLocalPosition);
}
void LVMETHODExt::SetLocalPositionZ(engine::Transform* n, float v) {
  Replace(n, 2, v, &engine::Transform::localPosition, &engine::Transform::SetLocalPosition);
}

void LVMETHODExt::SetAnchoredPositionX(engine::RectTransform* rect, float value) {
  if (!rect) return;
  engine::Vector2 p = rect->anchored_position();
  p.x = value;
  rect->set_anchored_position(p);
}

void LVMETHODExt::SetAnchoredPositionY(engine::RectTransform* rect, float value) {
  if (!rect) return;
  engine::Vector2 p = rect->anchored_position();
  p.y = value;
  rect->set_anchored_position(p);
}

void LVMETHODExt::SetAlpha(engine::Graphic* graphic, float alpha) {
  if (!graphic) return;
  engine::Color c = graphic->color();
  c.a = std::clamp(alpha, 0.0f, 1.0f);
  graphic->set_color(c);
}

void LVMETHODExt::SetAlpha(engine::SpriteRenderer* renderer, float alpha) {
  if (renderer) renderer->color.a = alpha;
}

float LVMETHODExt::GetAlpha(const engine::Graphic* graphic) { return graphic ? graphic->color().a : 0.0f; }

bool LVMETHODExt::SetSprite(engine::Image* image, const std::string& spriteName, const std::string& atlasName) {
  if (!image) return false;
  engine::SpritePtr sprite = SpTools::GetSprite(spriteName, atlasName);
  image->set_sprite(sprite);
  return sprite != nullptr;
}

void LVMETHODExt::AddClickInterval(engine::Button* button, float interval) {
  if (LV_BtnControl* guard = LV_BtnControl::Instance()) guard->AddClickInterval(button, interval);
}

void LVMETHODExt::CheckIfCanScroll(engine::ScrollRect* view) {
  // Without content or a usable viewport the view keeps its current enabled state.
  if (!view || !view->content) return;
  engine::RectTransform* viewport = view->viewport.Get();
  // A view with no viewport assigned is measured by its own rectangle.
  if (!viewport) viewport = view->sceneObject()->GetComponent<engine::RectTransform>();
  if (!viewport) return;
  const engine::Vector2 content = view->content->size();
  const engine::Vector2 port = viewport->size();
  // Equal sizes do not scroll: content 300 x 400 in a 300 x 400 viewport disables the view, while
  // 300 x 401 enables it.
  view->SetEnabled(content.x > port.x || content.y > port.y);
}
