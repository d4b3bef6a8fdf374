#pragma once

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/destroy.h"
#include "engine/core/handle.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_name.h"
#include "framework/pools/LVPoolObj.h"
#include "framework/pools/ObjectPool.h"

namespace ObjPool::Core {

// A pool of poolable components (T implements LVPoolObj), copied from one template object. Elements come back
// with local position zero, no rotation and the template's local scale. Main thread.
template <class T>
class LVObjPool {
 public:
  LVObjPool(engine::SceneObject* prefab, int increaseCount, engine::Transform* idleParent, int maxCount)
      : m_Prefab(prefab),
        m_IncreaseCount(std::max(0, increaseCount)),
        m_MaxCount(std::max(0, maxCount)),
        m_IdleParent(idleParent) {}

  int Count() const { return static_cast<int>(m_IdleList.size() + m_UsingList.size()); }

  void Alloc(int allocCount) {
    if (m_MaxCount >= 1) {
      Prune();  // only a bounded pool counts its elements
      const int room = m_MaxCount - Count();
      if (room <= 0) return;
      allocCount = std::min(allocCount, room);
    }
    engine::SceneObject* prefab = m_Prefab.Get();
    for (int i = 0; i < allocCount; ++i) {
      engine::SceneObject* copy =
          prefab ? engine::Instantiate(prefab, m_IdleParent.Get(), engine::Keep::Local) : nullptr;
      if (!copy) continue;
      T* element = copy->GetComponent<T>();
      if (!element) {
        const std::string type = engine::ShortTypeName(typeid(T));
        LOG_ERROR("ObjectPool<" + type + "> : Alloc() : T is null! T = " + type);
        engine::DestroyImmediate(copy);
        continue;
      }
      SetActiveIfChanged(copy, false);
      m_IdleList.push_back(Entry(element));
    }
  }

  T* Pop() {
    // Only the front is checked for elements destroyed behind the pool's back: a full prune per take made taking
    // n elements cost n^2.
    while (!m_IdleList.empty() && !m_IdleList.front().get()) m_IdleList.pop_front();
    if (m_IdleList.empty() && m_IncreaseCount >= 1) Alloc(m_IncreaseCount);
    if (m_IdleList.empty()) return nullptr;
    Entry e = m_IdleList.front();
    m_IdleList.pop_front();
    m_UsingList.push_back(e);
    T* element = e.get();
    element->OnSpawn();
    SetActiveIfChanged(element->attachedObject(), true);
    return element;
  }

  bool Push(T* element) {
    if (!element) return false;
    const auto it = std::find_if(m_UsingList.begin(), m_UsingList.end(), [&](const Entry& e) { return e.Is(element); });
    if (it == m_UsingList.end() || !it->get()) return false;
    m_UsingList.erase(it);
    Return(element);
    m_IdleList.push_back(Entry(element));
    return true;
  }

  void PushAll(const std::function<void(T*)>& onBeforePush = nullptr) {
    Prune();
    for (std::size_t i = m_UsingList.size(); i-- > 0;) {
      T* element = m_UsingList[i].get();
      if (onBeforePush) onBeforePush(element);
      Push(element);
    }
  }

  void Clear(bool deleteHolderObject) {
    for (auto* list : {&m_IdleList, &m_UsingList}) {
      for (const Entry& e : *list) {
        if (T* element = e.get()) engine::DestroyImmediate(element->attachedObject());
      }
      list->clear();
    }
    if (deleteHolderObject) {
      if (engine::Transform* holder = m_IdleParent.Get()) engine::DestroyImmediate(holder->sceneObject());
    }
  }

  engine::SceneObject* prefab() const { return m_Prefab.Get(); }
  int idleCount() const { return static_cast<int>(m_IdleList.size()); }
  int usingCount() const { return static_cast<int>(m_UsingList.size()); }

 private:
  // Held by a handle to its component, so an element destroyed behind the pool's back is dropped, not used.
  // The element pointer is kept beside the handle: it is read only while the handle answers, so no cast is paid
  // per look.
  class Entry {
   public:
    explicit Entry(T* element) : element_(element), handle_(dynamic_cast<engine::Component*>(element)) {}
    T* get() const { return handle_.Get() ? element_ : nullptr; }
    bool Is(const T* element) const { return element_ == element; }

   private:
    T* element_;
    engine::Handle<engine::Component> handle_;
  };

  void Prune() {
    auto gone = [](const Entry& e) { return !e.get(); };
    m_IdleList.erase(std::remove_if(m_IdleList.begin(), m_IdleList.end(), gone), m_IdleList.end());
    m_UsingList.erase(std::remove_if(m_UsingList.begin(), m_UsingList.end(), gone), m_UsingList.end());
  }

  void Return(T* element) {
    element->OnUnspawn();
    engine::SceneObject* obj = element->attachedObject();
    SetActiveIfChanged(obj, false);
    engine::Transform* t = obj->transform();
    t->SetParent(m_IdleParent.Get(), engine::Keep::World);
    t->SetLocalPosition(engine::Vector3::Zero());
    t->SetLocalRotation(engine::Quaternion::Identity());
    engine::SceneObject* prefab = m_Prefab.Get();
    t->SetLocalScale(prefab ? prefab->transform()->localScale() : engine::Vector3::One());
  }

  engine::Handle<engine::SceneObject> m_Prefab;
  int m_IncreaseCount;
  int m_MaxCount;
  engine::Handle<engine::Transform> m_IdleParent;
  std::deque<Entry> m_IdleList;
  std::deque<Entry> m_UsingList;
};

}  // namespace ObjPool::Core
