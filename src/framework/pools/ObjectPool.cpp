/*
 * Recycles copies of one template object: a copy moves from the idle list to the in-use list in
 * Pop and back again in Push. Both lists hold handles, so an object destroyed elsewhere leaves a
 * dead entry behind. Alloc, Pop and PushAll therefore prune before they rely on list sizes or read
 * entries, while Count takes the lists as they stand.
 */
#include "framework/pools/ObjectPool.h"

#include <algorithm>

#include "engine/core/destroy.h"
#include "engine/core/instantiate.h"

// Negative arguments become 0: with an increase count of 0, Pop hands out only what Alloc made
// beforehand.
ObjectPool::ObjectPool(engine::SceneObject* prefab, int increaseCount, engine::Transform* idleParent, int maxCount)
    : m_Prefab(prefab),
      m_IncreaseCount(std::max(0, increaseCount)),
      m_MaxCount(std::max(0, maxCount)),
      m_IdleParent(idleParent) {}

void ObjectPool::Prune() {
  auto gone = [](const engine::Handle<engine::SceneObject>& h) { return !h.Get(); };
  m_IdleList.erase(std::remove_if(m_IdleList.begin(), m_IdleList.end(), gone), m_IdleList.end());
  m_UsingList.erase(std::remove_if(m_UsingList.begin(), m_UsingList.end(), gone), m_UsingList.end());
}

int ObjectPool::Count() const { return static_cast<int>(m_IdleList.size() + m_UsingList.size()); }

void ObjectPool::Alloc(int allocCount) {
  // Dead entries would otherwise use up room under the bound.
  Prune();
  if (m_MaxCount >= 1) {
    // With a bound of 10 and 8 objects alive, room is 2, so a request for 5 makes 2.
    const int room = m_MaxCount - Count();
    if (room <= 0) return;
    allocCount = std::min(allocCount, room);
  }
  engine::SceneObject* prefab = m_Prefab.Get();
  for (int i = 0; i < allocCount; ++i) {
    engine::SceneObject* copy = prefab ? engine::Instantiate(prefab, m_IdleParent.Get(), engine::Keep::Local) : nullptr;
    if (!copy) continue;
    SetActiveIfChanged(copy, false);
    m_IdleList.push_back(copy);
  }
}

engine::SceneObject* ObjectPool::Pop() {
  Prune();
  if (m_IdleList.empty() && m_IncreaseCount >= 1) Alloc(m_IncreaseCount);
  if (m_IdleList.empty()) return nullptr;
  engine::SceneObject* obj = m_IdleList.front().Get();
  m_UsingList.push_back(obj);
  m_IdleList.erase(m_IdleList.begin());
  SetActiveIfChanged(obj, true);
  return obj;
}

bool ObjectPool::Push(engine::SceneObject* obj) {
  if (!obj) return false;
  // Searching only the in-use list refuses a second Push of the same object, which would otherwise
  // sit idle twice and be handed out to two callers.
  const auto it = std::find(m_UsingList.begin(), m_UsingList.end(), engine::Handle<engine::SceneObject>(obj));
  if (it == m_UsingList.end()) return false;
  SetActiveIfChanged(obj, false);
  obj->transform()->SetParent(m_IdleParent.Get(), engine::Keep::World);
  m_IdleList.push_back(obj);
  m_UsingList.erase(it);
  return true;
}

void ObjectPool::PushAll(const std::function<void(engine::SceneObject*)>& onBeforePush) {
  Prune();
  // Push erases the entry at i, so walking down from the end leaves the lower indices valid.
  for (std::size_t i = m_UsingList.size(); i-- > 0;) {
    engine::SceneObject* obj = m_UsingList[i].Get();
    if (onBeforePush) onBeforePush(obj);
    Push(obj);
  }
}

void ObjectPool::Clear(bool deleteHolderObject) {
  for (auto* list : {&m_IdleList, &m_UsingList}) {
    for (const auto& h : *list) {
      if (engine::SceneObject* obj = h.Get()) engine::DestroyImmediate(obj);
    }
    list->clear();
  }
  if (deleteHolderObject) {
    if (engine::Transform* holder = m_IdleParent.Get()) engine::DestroyImmediate(holder->sceneObject());
  }
}
