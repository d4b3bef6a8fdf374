#pragma once

#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace engine {

// Copies a scene object and its subtree:
// - the copy is named src's name + "(Clone)" ("X(Clone)(Clone)" for a copy of a copy); children keep their names;
// - ActiveSelf() is kept; without a parent the copy is a root of the active scene;
// - components are made again by type and their registered fields copied; refs to objects inside the copied tree
//   point at the copies, refs outside it are kept;
// - Awake then OnEnable run for the copies active in the hierarchy, inside the call, depth-first.
// Main thread. Null in, null out (logged).
SceneObject* Instantiate(const SceneObject* src, Transform* parent = nullptr, Keep keep = Keep::Local);

// Copies the component's object and answers the copy's matching component.
template <class T, class = std::enable_if_t<std::is_base_of_v<Component, T>>>
T* Instantiate(const T* src, Transform* parent = nullptr, Keep keep = Keep::Local) {
  if (!src) return static_cast<T*>(nullptr);
  const SceneObject* from = src->sceneObject();
  SceneObject* copy = Instantiate(from, parent, keep);
  if (!copy) return nullptr;
  const auto& a = from->components();
  const auto& b = copy->components();
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (a[i].get() == src) return dynamic_cast<T*>(b[i].get());
  return copy->GetComponent<T>();
}

}  // namespace engine
