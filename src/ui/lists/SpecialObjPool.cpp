/*
 * Hands out pooled UI items and takes them back, looking them up first by the parent's instance id
 * and then by template name. GetItem reuses the newest live entry or instantiates a copy, and
 * PushBack files an item under its own parent.
 */
#include "ui/lists/SpecialObjPool.h"

#include "engine/core/instantiate.h"
#include "engine/core/transform.h"

namespace {

SpecialObjPoolItem* ItemOf(engine::SceneObject* obj) {
  if (!obj) return nullptr;
  for (const auto& c : obj->components())
    if (auto* item = dynamic_cast<SpecialObjPoolItem*>(c.get()); item && !c->IsPendingDestroy()) return item;
  return nullptr;
}

std::string WithoutCloneSuffix(std::string name) {
  static const std::string kClone = "(Clone)";
  // Removes every occurrence, so "Cell(Clone)(Clone)" is filed as "Cell", the template name
  // GetItem looks up.
  for (size_t at = name.find(kClone); at != std::string::npos; at = name.find(kClone)) name.erase(at, kClone.size());
  return name;
}

}  // namespace

SpecialObjPool::ParentPool* SpecialObjPool::PoolOf(engine::Transform* parent, bool create) {
  engine::SceneObject* owner = parent->sceneObject();
  auto it = m_mainPool.find(owner->InstanceId());
  if (it != m_mainPool.end() && it->second.parent.Get() != owner) {
    m_mainPool.erase(it);
    it = m_mainPool.end();
  }
  if (it == m_mainPool.end()) {
    if (!create) return nullptr;
    it = m_mainPool.emplace(owner->InstanceId(), ParentPool{engine::Handle<engine::SceneObject>(owner), {}}).first;
  }
  return &it->second;
}

SpecialObjPoolItem* SpecialObjPool::GetItem(engine::Transform* parent, engine::SceneObject* prefab) {
  if (!parent || !prefab) return nullptr;
  std::vector<Entry>& list = PoolOf(parent, true)->byName[prefab->name()];
  SpecialObjPoolItem* item = nullptr;
  // Entries whose object has been destroyed are popped and dropped on the way to a live one.
  while (!list.empty() && !item) {
    Entry e = list.back();
    list.pop_back();
    if (e.object) item = e.item;
  }
  if (!item) {
    engine::SceneObject* copy = engine::Instantiate(prefab, parent);
    item = ItemOf(copy);
    if (!item) return nullptr;
  }
  item->OnPop();
  return item;
}

void SpecialObjPool::PushBack(SpecialObjPoolItem* item) {
  if (!item) return;
  // The hook runs before the parent and object are read, so any change it makes to them decides
  // where the item is filed.
  item->OnPushBack();
  engine::Transform* parent = item->GetParentTrans();
  engine::SceneObject* obj = item->GetObj();
  if (!parent || !obj) return;
  PoolOf(parent, true)
      ->byName[WithoutCloneSuffix(obj->name())]
      .push_back(Entry{engine::Handle<engine::SceneObject>(obj), item});
}

void SpecialObjPool::PushBack(engine::SceneObject* obj) { PushBack(ItemOf(obj)); }

size_t SpecialObjPool::PooledCount(engine::Transform* parent, const std::string& templateName) const {
  if (!parent) return 0;
  auto it = m_mainPool.find(parent->sceneObject()->InstanceId());
  if (it == m_mainPool.end() || it->second.parent.Get() != parent->sceneObject()) return 0;
  auto list = it->second.byName.find(templateName);
  // May include entries whose object is already destroyed, since only GetItem drops those.
  return list == it->second.byName.end() ? 0 : list->second.size();
}
