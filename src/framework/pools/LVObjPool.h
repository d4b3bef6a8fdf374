#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>
#include <unordered_set>
#include <vector>

#include "engine/core/log.h"

namespace lvpool_detail {
template <class T>
std::string Describe(const T& obj) {
  if constexpr (requires { obj.ToString(); }) {
    return obj.ToString();
  } else {
    return typeid(T).name();
  }
}
}  // namespace lvpool_detail

// A stack of reusable plain objects with optional actions on taking and returning. Objects are shared
// pointers so that the pool can tell one object from another: a return of an object that is already idle is
// refused (anywhere in the stack, not only on top), so it can never be handed out twice.
template <class T>
class LVObjPool {
 public:
  using Ptr = std::shared_ptr<T>;
  using Action = std::function<void(T&)>;

  explicit LVObjPool(Action onPop = nullptr, Action onPush = nullptr)
      : m_OnPop(std::move(onPop)), m_OnPush(std::move(onPush)) {}

  // The most recently returned object, or a new one.
  Ptr Pop() {
    Ptr obj;
    if (m_ObjStack.empty()) {
      obj = std::make_shared<T>();
    } else {
      obj = std::move(m_ObjStack.back());
      m_ObjStack.pop_back();
      m_Idle.erase(obj.get());
    }
    if (obj && m_OnPop) m_OnPop(*obj);
    return obj;
  }

  void Push(Ptr obj) {
    if (!obj) return;
    if (m_Idle.count(obj.get())) {
      LOG_ERROR("CSObjectPool error. Trying to push object that is already in the pool, obj = " +
                lvpool_detail::Describe(*obj));
      return;
    }
    if (m_OnPush) m_OnPush(*obj);
    m_Idle.insert(obj.get());
    m_ObjStack.push_back(std::move(obj));
  }

  std::size_t IdleCount() const { return m_ObjStack.size(); }

 private:
  std::vector<Ptr> m_ObjStack;
  std::unordered_set<const T*> m_Idle;
  Action m_OnPop;
  Action m_OnPush;
};

namespace lvpool_detail {
// A process-wide pool of containers that are emptied when returned. Guarded, so that worker threads may take
// scratch containers too.
template <class C>
class ContainerPool {
 public:
  static std::shared_ptr<C> Pop() {
    std::lock_guard lock(mutex());
    return pool().Pop();
  }
  static void Push(std::shared_ptr<C> c) {
    std::lock_guard lock(mutex());
    pool().Push(std::move(c));
  }

 private:
  static LVObjPool<C>& pool() {
    static LVObjPool<C> p(nullptr, [](C& c) { c.clear(); });
    return p;
  }
  static std::mutex& mutex() {
    static std::mutex m;
    return m;
  }
};
}  // namespace lvpool_detail
