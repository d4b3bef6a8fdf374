/*
 * Constructs a scene and hands out its live roots as a fresh vector, so a caller can destroy or
 * move roots while walking the result.
 */
#include "engine/core/scene.h"

#include "engine/core/scene_object.h"

namespace engine {

Scene::Scene(std::string name, int build_index, std::string path, bool persistent)
    : Object(std::move(name)), build_index_(build_index), path_(std::move(path)), persistent_(persistent) {}

std::vector<SceneObject*> Scene::GetRootObjects() const {
  std::vector<SceneObject*> out;
  out.reserve(roots_.size());
  for (SceneObject* r : roots_)
    if (!r->IsPendingDestroy()) out.push_back(r);
  return out;
}

}  // namespace engine
