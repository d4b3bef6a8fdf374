#pragma once

#include <string>
#include <typeindex>

#include "engine/core/object.h"

namespace engine {

class SceneObject;
class Transform;

// Something attached to a scene object. Components run in the order they were added; the Transform is always
// first. Plain components have no hooks and are always enabled; Behaviour adds `enabled` and the hooks.
class Component : public Object {
 public:
  SceneObject* sceneObject() const { return object_; }
  Transform* transform() const;
  // The object's tag and name (a component's name is its object's).
  const std::string& tag() const;
  // False for a plain component's "enabled" test: only behaviours can be disabled.
  virtual bool IsEnabled() const { return true; }
  // True from Destroy until the destroy pass releases it (lookups skip it).
  bool IsPendingDestroy() const { return pending_destroy_; }
  // The concrete type, for the type registry and for copies.
  std::type_index DynamicType() const { return typeid(*this); }

  template <class T>
  T* GetComponent() const;

  // Adds a new, default-constructed component of this one's type to `target` (copies); null when the type has no
  // default constructor.
  Component* AddSameTypeTo(SceneObject& target) const { return clone_factory_ ? clone_factory_(target) : nullptr; }

 protected:
  Component() = default;

 private:
  friend class SceneObject;
  friend class World;

  SceneObject* object_ = nullptr;
  Component* (*clone_factory_)(SceneObject&) = nullptr;  // adds a default-constructed component of the same type
  bool pending_destroy_ = false;
};

}  // namespace engine
