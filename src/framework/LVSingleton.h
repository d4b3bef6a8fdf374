#pragma once

#include <atomic>
#include <mutex>

// Base of the plain-object singletons: `class X : public LVSingleton<X>` with a public argument-less constructor.
//   Instance()               the one X, created on first use under a re-entrant lock: stored first, then Init()
//                            runs, so a call of Instance() made by OnInit itself gets the object under
//                            construction. Any thread; the unlocked fast path is an acquire load.
//   InstanceNotAutoCreate()  the current one or null; never creates
//   Init()                   once per object: sets the flag, then OnInit (a second call does nothing)
//   OnInit()                 the derived class's one-time set-up (empty here)
// Another thread that finds the instance without locking may see it before OnInit has finished, so a plain
// singleton that workers use is fetched on the main thread before they start. A throwing constructor leaves no
// instance and reaches the caller; a throwing OnInit leaves the partly set-up instance published and is not run
// again. A plain singleton lives until the process ends (ResetInstanceForTests exists for tests only).
template <class T>
class LVSingleton {
 public:
  static T* Instance() {
    if (T* existing = _instance.load(std::memory_order_acquire)) return existing;
    std::lock_guard lock(_lock);
    if (!_instance.load(std::memory_order_relaxed)) {
      T* created = new T();
      _instance.store(created, std::memory_order_release);
      created->Init();
    }
    return _instance.load(std::memory_order_relaxed);
  }

  static T* InstanceNotAutoCreate() { return _instance.load(std::memory_order_acquire); }

  void Init() {
    if (_IsSingletonInit) return;
    _IsSingletonInit = true;
    OnInit();
  }

  bool IsSingletonInit() const { return _IsSingletonInit; }

  // Tests only, with no other thread using the type: deletes the instance so that the next Instance() makes a new
  // one.
  static void ResetInstanceForTests() {
    std::lock_guard lock(_lock);
    delete _instance.exchange(nullptr);
  }

  virtual ~LVSingleton() = default;

 protected:
  LVSingleton() = default;
  virtual void OnInit() {}

  bool _IsSingletonInit = false;

 private:
  static inline std::atomic<T*> _instance{nullptr};
  static inline std::recursive_mutex _lock;
};
