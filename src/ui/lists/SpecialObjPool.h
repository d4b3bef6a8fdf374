#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "framework/LVSingleton.h"
#include "ui/lists/SpecialObjPoolItem.h"

// Pooled UI objects kept per parent and per template name, last in first out. Entries hold their objects by
// handle: an object destroyed while pooled is dropped instead of handed out again, and a parent that went away
// (its id reused by a later object) keeps nothing for the new one.
class SpecialObjPool : public LVSingleton<SpecialObjPool> {
 public:
  // A pooled or new item for the template under the parent; null for a null parent or template, or when the
  // template's copy carries no item component (the copy is left under the parent).
  SpecialObjPoolItem* GetItem(engine::Transform* parent, engine::SceneObject* prefab);
  void PushBack(SpecialObjPoolItem* item);
  void PushBack(engine::SceneObject* obj);

  // Items kept for the parent under the template name (tests and tools).
  size_t PooledCount(engine::Transform* parent, const std::string& templateName) const;

 protected:
  void OnInit() override { m_mainPool.clear(); }

 private:
  struct Entry {
    engine::Handle<engine::SceneObject> object;
    SpecialObjPoolItem* item = nullptr;
  };
  struct ParentPool {
    engine::Handle<engine::SceneObject> parent;
    std::map<std::string, std::vector<Entry>> byName;
  };
  ParentPool* PoolOf(engine::Transform* parent, bool create);
  std::map<int, ParentPool> m_mainPool;
};
