/*
 * Keeps the list of enabled groups and fitters and lays out the trees they sit in. RebuildDirty
 * climbs from each one to its topmost controller and rebuilds each such root once, while
 * force_rebuild_immediate starts at the given rect without climbing. Both end in Rebuild, which
 * completes the horizontal axis before it measures the vertical one.
 */
#include "engine/canvas/layout_rebuilder.h"

#include <algorithm>

#include "engine/canvas/layout_group.h"
#include "engine/core/transform.h"

namespace engine {
namespace {

// The pointers are not owned, so a controller must unregister before it is destroyed.
std::vector<Behaviour*>& Controllers() {
  static std::vector<Behaviour*> c;
  return c;
}

bool HasController(SceneObject* o) {
  for (const auto& c : o->components()) {
    if (auto* b = dynamic_cast<Behaviour*>(c.get());
        b && dynamic_cast<ILayoutController*>(b) && b->IsActiveAndEnabled())
      return true;
  }
  return false;
}

// Children go first because a group adds up the totals its children have just stored.
void CalcInputs(Transform* t, int axis) {
  SceneObject* o = t->sceneObject();
  if (!o->ActiveSelf()) return;
  for (Transform* child : t->children()) CalcInputs(child, axis);
  for (const auto& c : o->components()) {
    auto* e = dynamic_cast<ILayoutElement*>(c.get());
    if (!e) continue;
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->IsActiveAndEnabled()) continue;
    if (axis == 0) e->calculate_layout_input_horizontal();
    else e->calculate_layout_input_vertical();
  }
}

void SetLayout(Transform* t, int axis) {
  SceneObject* o = t->sceneObject();
  if (!o->ActiveSelf()) return;
  // Fitters size the object first, then groups place its children.
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& c : o->components()) {
      auto* ctl = dynamic_cast<ILayoutController*>(c.get());
      auto* b = dynamic_cast<Behaviour*>(c.get());
      if (!ctl || !b || !b->IsActiveAndEnabled()) continue;
      const bool is_fitter = dynamic_cast<ContentSizeFitter*>(c.get()) != nullptr;
      // Pass 0 lets only fitters through, pass 1 only the other controllers.
      if ((pass == 0) != is_fitter) continue;
      if (axis == 0) ctl->set_layout_horizontal();
      else ctl->set_layout_vertical();
    }
  }
  // Comes after this object's own controllers, so each child lays out its content in the size it
  // was just given.
  for (Transform* child : t->children()) SetLayout(child, axis);
}

void Rebuild(Transform* root) {
  CalcInputs(root, 0);
  SetLayout(root, 0);
  CalcInputs(root, 1);
  SetLayout(root, 1);
}

}  // namespace

void LayoutRebuilder::Register(Behaviour* controller) {
  auto& c = Controllers();
  if (std::find(c.begin(), c.end(), controller) == c.end()) c.push_back(controller);
}

void LayoutRebuilder::Unregister(Behaviour* controller) {
  auto& c = Controllers();
  c.erase(std::remove(c.begin(), c.end(), controller), c.end());
}

void LayoutRebuilder::force_rebuild_immediate(RectTransform* root) {
  if (root) Rebuild(root->transform());
}

// Reads no dirty flag: each call rebuilds the root of every active controller.
void LayoutRebuilder::RebuildDirty() {
  // Topmost controllers only; their rebuild covers everything below.
  std::vector<Transform*> roots;
  for (Behaviour* b : Controllers()) {
    if (!b->IsActiveAndEnabled()) continue;
    Transform* top = b->transform();
    // Climbs to the scene root, so a plain object between two controllers does not end the search.
    for (Transform* p = top->parent(); p; p = p->parent()) {
      if (HasController(p->sceneObject())) top = p;
    }
    if (std::find(roots.begin(), roots.end(), top) == roots.end()) roots.push_back(top);
  }
  for (Transform* r : roots) Rebuild(r);
}

}  // namespace engine
