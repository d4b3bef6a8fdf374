#pragma once

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

// A UI object that SpecialObjPool can keep: told when it leaves and enters the pool, and the parent it returns to.
class SpecialObjPoolItem {
 public:
  virtual ~SpecialObjPoolItem() = default;
  virtual void OnPop() = 0;
  virtual void OnPushBack() = 0;
  virtual engine::Transform* GetParentTrans() = 0;
  virtual engine::SceneObject* GetObj() = 0;
};
