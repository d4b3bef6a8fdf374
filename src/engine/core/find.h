#pragma once

#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"

namespace engine {

// Lookups over the loaded scenes in load order (the persistent one last), roots in order, pre-order, components in
// order. They skip objects pending destroy and cost O(objects): never per frame.

namespace detail {
template <class T>
void CollectOfType(SceneObject& o, bool include_inactive, bool first_only, std::vector<T*>& out) {
  if (o.IsPendingDestroy() || (!include_inactive && !o.ActiveSelf())) return;
  for (const auto& c : o.components())
    if (!c->IsPendingDestroy())
      if (T* t = dynamic_cast<T*>(c.get())) {
        out.push_back(t);
        if (first_only) return;
      }
  for (Transform* child : o.transform()->children()) {
    CollectOfType(*child->sceneObject(), include_inactive, first_only, out);
    if (first_only && !out.empty()) return;
  }
}

template <class T>
std::vector<T*> OfType(bool include_inactive, bool first_only) {
  std::vector<T*> out;
  for (Scene* scene : SceneManager::LoadedScenes())
    for (SceneObject* root : scene->GetRootObjects()) {
      CollectOfType(*root, include_inactive, first_only, out);
      if (first_only && !out.empty()) return out;
    }
  return out;
}
}  // namespace detail

// The first T on an object active in the hierarchy (`enabled` ignored), or on any object when asked.
template <class T>
T* FindFirstOfType(bool include_inactive = false) {
  auto found = detail::OfType<T>(include_inactive, true);
  return found.empty() ? nullptr : found.front();
}

// Every T, in the same order.
template <class T>
std::vector<T*> FindAllOfType(bool include_inactive = false) {
  return detail::OfType<T>(include_inactive, false);
}

}  // namespace engine
