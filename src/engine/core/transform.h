#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// How SetParent treats the object's placement: keep the local values (the world pose changes with the new
// parent) or keep the world pose (the local values are recomputed).
enum class Keep { Local, World };

// Local position, rotation (quaternion) and scale, and the place in the hierarchy. World values come from cached
// matrices that are rebuilt on demand after a change anywhere above.
class Transform final : public Component {
 public:
  Vector3 localPosition() const { return local_position_; }
  void SetLocalPosition(Vector3 p);
  Quaternion localRotation() const { return local_rotation_; }
  void SetLocalRotation(Quaternion q);
  Vector3 localScale() const { return local_scale_; }
  void SetLocalScale(Vector3 s);
  // Degrees, applied Z, X, Y; read back in [0, 360).
  Vector3 localEulerAngles() const { return local_rotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

  Vector3 position() const;
  void SetPosition(Vector3 p);
  Quaternion rotation() const;
  void SetRotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  // World scale as far as a matrix can tell (exact without skew).
  Vector3 lossyScale() const;

  Vector3 right() const { return rotation() * Vector3::Right(); }
  Vector3 up() const { return rotation() * Vector3::Up(); }
  Vector3 forward() const { return rotation() * Vector3::Forward(); }

  const Matrix4x4& localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
  Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
  Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return rotation().Inverse() * d; }
  Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }
  Vector3 InverseTransformVector(Vector3 v) const { return worldToLocalMatrix().MultiplyVector(v); }

  // Hierarchy. SetParent has no default for `keep`. Null makes a root of the object's scene; a parent in another
  // scene moves the subtree there; a cycle (the parent is this or below it) is refused with an error (false).
  Transform* parent() const { return parent_; }
  bool SetParent(Transform* parent, Keep keep);
  Transform* root() const;
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  bool IsChildOf(const Transform* ancestor) const;  // true for itself as well
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(-1); }
  // "a/b": walks direct children by name, inactive ones included; the first match of each segment.
  Transform* Find(std::string_view path) const;

  // Set by every change of this transform or one above it; cleared by whoever caches against it.
  bool hasChanged = true;

 private:
  friend class SceneObject;
  friend class World;
  Transform() = default;
  void MarkDirty();
  // Out of the parent's child list (or the scene's roots), without hooks.
  void Detach();

  Vector3 local_position_;
  Quaternion local_rotation_;
  Vector3 local_scale_ = Vector3::One();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable Matrix4x4 world_;
  mutable bool world_dirty_ = true;
};

}  // namespace engine
