#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {

class Scene;
class Transform;

// An object in a scene: a Transform (always the first component), then the other components in the order added.
// Created active, in the active scene, as a root (or under `parent`). Main thread only. The world owns the memory;
// Destroy(obj) ends it (see destroy.h).
class SceneObject final : public Object {
 public:
  static SceneObject* Create(std::string name = "New Object", Transform* parent = nullptr);

  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }
  // Renames the object and its components (a component's name is its object's).
  void SetName(std::string name);

  // Active state of the object itself, and with all its ancestors.
  bool ActiveSelf() const { return active_self_; }
  bool ActiveInHierarchy() const;
  // A new value propagates pre-order through the subtree, each object's components before its children (Awake and
  // OnEnable on the way up, OnDisable on the way down). A nested call on the same subtree from inside a hook is
  // applied after the outer one, with a warning.
  void SetActive(bool active);

  int layer() const { return layer_; }
  void SetLayer(int layer);  // 0..31; others are refused with an error
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  // Hidden objects stay out of the scene hierarchy views (tools, dumps); they run as any other.
  bool hidden() const { return hidden_; }
  void SetHidden(bool hidden) { hidden_ = hidden; }
  // True from Destroy until the destroy pass (lookups skip it).
  bool IsPendingDestroy() const { return pending_destroy_; }

  // Adds a component; Awake then OnEnable run inside the call when the object is active in the hierarchy.
  template <class T, class... Args>
  T* AddComponent(Args&&... args);

  // Lookups match derived types; disabled components are included, destroyed ones skipped.
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // Self first, then depth-first through the children; inactive subtrees skipped unless asked.
  template <class T>
  T* GetComponentInChildren(bool include_inactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const;
  // Self, then the ancestors.
  template <class T>
  T* GetComponentInParent() const;

  // All components, the Transform first, destroyed ones included until the destroy pass.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // First object active in the hierarchy with that name, in the loaded scenes in load order (the persistent one
  // last), roots in order, pre-order. "a/b" is a path from a root. Costs O(objects): never per frame.
  static SceneObject* Find(std::string_view name_or_path);

 private:
  friend class World;
  friend class Transform;
  explicit SceneObject(std::string name);
  Component* Attach(std::unique_ptr<Component> component, Component* (*clone)(SceneObject&));
  template <class T>
  static Component* CloneFactory(SceneObject& target) {
    if constexpr (std::is_default_constructible_v<T>) {
      return target.AddComponent<T>();
    } else {
      return nullptr;
    }
  }
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool include_inactive, bool first_only) const;

  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_self_ = true;
  bool hidden_ = false;
  bool pending_destroy_ = false;
};

}  // namespace engine

#include "engine/core/transform.h"

namespace engine {

template <class T, class... Args>
T* SceneObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent<T> needs a Component");
  static_assert(!std::is_same_v<T, Transform>, "every object already has its Transform");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = component.get();
  Attach(std::move(component), &SceneObject::CloneFactory<T>);
  return raw;
}

template <class T>
T* SceneObject::GetComponent() const {
  for (const auto& c : components_)
    if (!c->IsPendingDestroy())
      if (T* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (!c->IsPendingDestroy())
      if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool include_inactive, bool first_only) const {
  if (pending_destroy_) return;
  if (!include_inactive && !ActiveInHierarchy()) return;
  for (const auto& c : components_)
    if (!c->IsPendingDestroy())
      if (T* t = dynamic_cast<T*>(c.get())) {
        out.push_back(t);
        if (first_only) return;
      }
  for (Transform* child : transform_->children()) {
    child->sceneObject()->CollectInChildren(out, include_inactive, first_only);
    if (first_only && !out.empty()) return;
  }
}

template <class T>
T* SceneObject::GetComponentInChildren(bool include_inactive) const {
  std::vector<T*> out;
  CollectInChildren(out, include_inactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool include_inactive) const {
  std::vector<T*> out;
  CollectInChildren(out, include_inactive, false);
  return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
  for (const Transform* t = transform_; t; t = t->parent())
    if (T* found = t->sceneObject()->GetComponent<T>()) return found;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return object_ ? object_->GetComponent<T>() : nullptr;
}

}  // namespace engine
