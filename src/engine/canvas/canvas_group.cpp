/*
 * Combines the settings of the enabled canvas groups on an object and its ancestors: alphas
 * multiply, so 0.5 inside 0.5 gives 0.25, while a single false blocks interaction or raycasts. A
 * null object gives 1 or true.
 */
#include "engine/canvas/canvas_group.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace engine {

namespace {
template <class F>
void WalkGroups(const SceneObject* object, F&& f) {
  for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
    for (CanvasGroup* g : t->sceneObject()->GetComponents<CanvasGroup>()) {
      if (!g->IsActiveAndEnabled()) continue;
      if (!f(*g)) return;
      // Checked after f, so the group that ignores its parents still counts itself.
      if (g->ignore_parent_groups) return;
    }
  }
}
}  // namespace

float CanvasGroup::AlphaOf(const SceneObject* object) {
  float a = 1.f;
  WalkGroups(object, [&](CanvasGroup& g) {
    a *= g.alpha;
    return true;
  });
  return a;
}

bool CanvasGroup::AllowsInteraction(const SceneObject* object) {
  bool ok = true;
  WalkGroups(object, [&](CanvasGroup& g) {
    ok = ok && g.interactable;
    return ok;
  });
  return ok;
}

bool CanvasGroup::BlocksRaycasts(const SceneObject* object) {
  bool ok = true;
  WalkGroups(object, [&](CanvasGroup& g) {
    ok = ok && g.blocks_raycasts;
    return ok;
  });
  return ok;
}

}  // namespace engine
