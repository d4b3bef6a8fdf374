/*
 * Places a scene object in its parent's space and keeps the tree links between such objects.
 * Setters store local values and call MarkDirty, which flags the subtree; localToWorldMatrix later
 * rebuilds the flagged matrices from the top down. World setters convert into the parent's space
 * first and then go through the local setters. Each root is listed in its scene's roots_ instead
 * of a child list, so the methods that move or detach a transform handle both lists.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

// The early return relies on one rule: a clean transform has clean ancestors. localToWorldMatrix
// keeps it by rebuilding the parent before it clears its own flag.
void Transform::MarkDirty() {
  hasChanged = true;
  if (world_dirty_) return;  // a dirty transform's subtree is dirty already
  world_dirty_ = true;
  for (Transform* c : children_) c->MarkDirty();
}

void Transform::SetLocalPosition(Vector3 p) {
  local_position_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(Quaternion q) {
  // Normalised here so that rotation(), which multiplies the local quaternions up the chain, gets
  // unit factors.
  local_rotation_ = q.Normalized();
  MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
  local_scale_ = s;
  MarkDirty();
}

// Recurses up to the nearest clean ancestor, then multiplies back down. With an unrotated,
// unscaled parent at (10,0,0), a local position of (1,0,0) gives world (11,0,0). The returned
// reference is to the cache, so its contents change at a later rebuild.
const Matrix4x4& Transform::localToWorldMatrix() const {
  if (world_dirty_) {
    Matrix4x4 local = Matrix4x4::TRS(local_position_, local_rotation_, local_scale_);
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    world_dirty_ = false;
  }
  return world_;
}

Vector3 Transform::position() const { return localToWorldMatrix().GetPosition(); }

void Transform::SetPosition(Vector3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

// Multiplies quaternions from this transform up to the root instead of reading the matrix, so
// scale in the chain can't distort the result.
Quaternion Transform::rotation() const {
  Quaternion q = local_rotation_;
  for (const Transform* t = parent_; t; t = t->parent_) q = t->local_rotation_ * q;
  return q;
}

// Solves parent * local = q for local, hence the inverse on the left; quaternion products don't
// commute.
void Transform::SetRotation(Quaternion q) { SetLocalRotation(parent_ ? parent_->rotation().Inverse() * q : q); }

// Multiplies the scales axis by axis and ignores rotations between the levels: 2 under a parent of
// 3 gives 6.
Vector3 Transform::lossyScale() const {
  Vector3 s = local_scale_;
  for (const Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(s, t->local_scale_);
  return s;
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    LOG_ERROR("child index " + std::to_string(index) + " out of range on '" + sceneObject()->name() + "'");
    return nullptr;
  }
  return children_[index];
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

// An item missing from its list yields the list's size, because find then returns end(). A root
// without a scene answers 0.
int Transform::GetSiblingIndex() const {
  if (parent_) {
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
  }
  Scene* scene = sceneObject()->scene();
  if (!scene) return 0;
  auto it = std::find(scene->roots_.begin(), scene->roots_.end(), sceneObject());
  return static_cast<int>(it - scene->roots_.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto move = [&](auto& list, auto* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    // The item leaves the list before the index is applied, so the index counts the remaining
    // siblings. Moving A to 2 in A B C D leaves B C D and gives B C A D; -1 or anything above 3
    // puts it last.
    list.erase(it);
    int n = static_cast<int>(list.size());
    int at = index < 0 || index > n ? n : index;
    list.insert(list.begin() + at, item);
  };
  if (parent_) {
    move(parent_->children_, this);
  } else if (Scene* scene = sceneObject()->scene()) {
    move(scene->roots_, sceneObject());
  }
  // Sibling order doesn't enter the matrices, so the cached ones stay valid and MarkDirty isn't
  // needed.
  hasChanged = true;
}

// An empty path returns this transform, and so "a/" finds the same child as "a". The walk commits
// to the first match of a segment and doesn't go back to try a sibling of the same name.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view seg = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_)
      if (!c->sceneObject()->IsPendingDestroy() && c->sceneObject()->name() == seg) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

// Leaves the object's scene_ as it was, which SetParent needs when it makes the object a root
// again. Leaving a root list doesn't alter the world matrix, so that branch marks nothing.
void Transform::Detach() {
  if (parent_) {
    auto& list = parent_->children_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    parent_ = nullptr;
    MarkDirty();
  } else if (Scene* scene = sceneObject()->scene()) {
    auto& roots = scene->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), sceneObject()), roots.end());
  }
}

bool Transform::SetParent(Transform* parent, Keep keep) {
  if (parent == parent_) return true;
  SceneObject* self = sceneObject();
  if (parent && parent->IsChildOf(this)) {
    LOG_ERROR("cannot parent '" + self->name() + "' under '" + parent->sceneObject()->name() +
              "': it would make a cycle");
    return false;
  }
  // The world pose and the active state must be read before Detach, which cuts the parent link
  // they are computed from.
  Vector3 world_pos = position();
  Quaternion world_rot = rotation();
  Vector3 world_scale = lossyScale();
  bool was_active = self->ActiveInHierarchy();

  Detach();
  if (parent) {
    parent_ = parent;
    parent->children_.push_back(this);
    Scene* target = parent->sceneObject()->scene();
    if (self->scene() != target) {
      // Each object stores its own scene pointer, so the whole subtree is rewritten; an explicit
      // stack replaces recursion.
      std::vector<Transform*> stack{this};
      while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->sceneObject()->scene_ = target;
        for (Transform* c : t->children_) stack.push_back(c);
      }
    }
  } else if (Scene* scene = self->scene()) {
    scene->roots_.push_back(self);
  }
  if (keep == Keep::World) {
    if (parent) {
      local_position_ = parent->InverseTransformPoint(world_pos);
      local_rotation_ = (parent->rotation().Inverse() * world_rot).Normalized();
      Vector3 ps = parent->lossyScale();
      // A world scale of 6 under a parent scale of 2 becomes 3 locally. A parent axis of 0 has no
      // inverse, so the local value becomes 0 instead of infinity or NaN.
      auto div = [](float a, float b) { return b == 0 ? 0.f : a / b; };
      local_scale_ = {div(world_scale.x, ps.x), div(world_scale.y, ps.y), div(world_scale.z, ps.z)};
    } else {
      local_position_ = world_pos;
      local_rotation_ = world_rot;
      local_scale_ = world_scale;
    }
  }
  world_dirty_ = false;  // force the subtree walk
  MarkDirty();
  // Comes last because it can run behaviour hooks, which then see the finished links and
  // placement.
  World::OnHierarchyChanged(*self, was_active);
  return true;
}

}  // namespace engine
