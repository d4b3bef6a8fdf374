/*
 * Builds objects with their Transform, keeps their name, active state and layer, and finds them by
 * name or path. Create gives the object to the World first, then attaches the Transform and links
 * it under a parent or into the scene's roots. Create and AddComponent share Attach. Find walks
 * the roots of the loaded scenes and leaves the matching to FindPath when the name holds a slash,
 * else to FindByName.
 */
#include "engine/core/scene_object.h"

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"

namespace engine {

SceneObject::SceneObject(std::string name) : Object(std::move(name)) {}

SceneObject* SceneObject::Create(std::string name, Transform* parent) {
  auto owned = std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
  SceneObject* o = owned.get();
  World::Adopt(std::move(owned));
  auto transform = std::unique_ptr<Transform>(new Transform());
  o->transform_ = transform.get();
  o->Attach(std::move(transform), nullptr);
  Scene* scene = parent ? parent->sceneObject()->scene() : World::DefaultScene();
  o->scene_ = scene;
  if (parent) {
    o->transform_->parent_ = parent;
    parent->children_.push_back(o->transform_);
  } else {
    scene->roots_.push_back(o);
  }
  return o;
}

Component* SceneObject::Attach(std::unique_ptr<Component> component, Component* (*clone)(SceneObject&)) {
  Component* c = component.get();
  c->object_ = this;
  c->clone_factory_ = clone;
  c->SetName(name());
  components_.push_back(std::move(component));
  // Owner, clone function, name and list entry are set before this call because Awake and OnEnable
  // can run inside it.
  World::OnComponentAttached(*c);
  return c;
}

void SceneObject::SetName(std::string name) {
  // Each component takes a copy; the string is moved away only by the last line.
  for (auto& c : components_) c->Object::SetName(name);
  Object::SetName(std::move(name));
}

bool SceneObject::ActiveInHierarchy() const {
  for (const Transform* t = transform_; t; t = t->parent())
    if (!t->sceneObject()->active_self_) return false;
  return true;
}

void SceneObject::SetActive(bool active) { World::SetActive(*this, active); }

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    LOG_ERROR("layer must be 0..31, got " + std::to_string(layer) + " for '" + name() + "'");
    return;
  }
  layer_ = layer;
}

namespace {

SceneObject* FindPath(SceneObject& root, std::string_view path) {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  if (root.name() != head) return nullptr;
  if (slash == std::string_view::npos) return &root;
  Transform* t = root.transform()->Find(path.substr(slash + 1));
  return t ? t->sceneObject() : nullptr;
}

SceneObject* FindByName(SceneObject& o, std::string_view name) {
  // An inactive or dying object hides its whole subtree. Its own flag is enough here, since the
  // walk starts at a root and descends only through active objects.
  if (o.IsPendingDestroy() || !o.ActiveSelf()) return nullptr;
  if (o.name() == name) return &o;
  for (Transform* c : o.transform()->children())
    if (SceneObject* found = FindByName(*c->sceneObject(), name)) return found;
  return nullptr;
}

}  // namespace

SceneObject* SceneObject::Find(std::string_view name) {
  bool is_path = name.find('/') != std::string_view::npos;
  for (Scene* scene : SceneManager::LoadedScenes())
    for (SceneObject* root : scene->GetRootObjects()) {
      if (is_path) {
        SceneObject* o = FindPath(*root, name);
        // FindPath tests no active flags, so the whole parent chain is checked here. A rejected
        // match moves the search on to the next root.
        if (o && !o->IsPendingDestroy() && o->ActiveInHierarchy()) return o;
      } else if (SceneObject* o = FindByName(*root, name)) {
        return o;
      }
    }
  return nullptr;
}

}  // namespace engine
