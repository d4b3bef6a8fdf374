#pragma once

#include <functional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

// A pool of scene objects copied from one template object. Idle objects are inactive under the idle parent,
// oldest first; a bound of 0 means none. Main thread.
class ObjectPool {
 public:
  ObjectPool(engine::SceneObject* prefab, int increaseCount, engine::Transform* idleParent, int maxCount);

  int Count() const;  // idle plus in use
  // Makes up to allocCount copies (fewer at the bound); a copy that fails is skipped and still counts.
  void Alloc(int allocCount);
  // The oldest idle object, activated (growing by the increase count when none is idle); none at the bound.
  engine::SceneObject* Pop();
  // Takes back only an object handed out by this pool.
  bool Push(engine::SceneObject* obj);
  // Every object in use, last first; onBeforePush runs on each first.
  void PushAll(const std::function<void(engine::SceneObject*)>& onBeforePush = nullptr);
  // Destroys every idle and in-use object at once; with deleteHolderObject, the idle parent too.
  void Clear(bool deleteHolderObject);

  engine::SceneObject* prefab() const { return m_Prefab.Get(); }
  engine::Transform* idleParent() const { return m_IdleParent.Get(); }
  int idleCount() const { return static_cast<int>(m_IdleList.size()); }
  int usingCount() const { return static_cast<int>(m_UsingList.size()); }

 private:
  void Prune();

  engine::Handle<engine::SceneObject> m_Prefab;
  int m_IncreaseCount;
  int m_MaxCount;
  engine::Handle<engine::Transform> m_IdleParent;
  std::vector<engine::Handle<engine::SceneObject>> m_IdleList;
  std::vector<engine::Handle<engine::SceneObject>> m_UsingList;
};

// Sets the active flag only when it changes (no nested activation inside a hook).
inline void SetActiveIfChanged(engine::SceneObject* obj, bool active) {
  if (obj && obj->ActiveSelf() != active) obj->SetActive(active);
}
