#pragma once

#include <atomic>
#include <thread>
#include <typeinfo>

// Which thread is the main thread, and an exact type test.
//   Init()            records the calling thread as the main thread (the app shell calls it first at start-up)
//   IsMainThread()    the calling thread is the recorded one (false before Init); the preference store's setters
//                     write only when this holds
//   IsSameType<T>(o)  o is exactly a T: false for null and for objects of classes derived from T
class STools {
 public:
  static void Init();
  static bool IsMainThread();

  template <class T, class U>
  static bool IsSameType(const U* obj) {
    return obj != nullptr && typeid(*obj) == typeid(T);
  }

  // Forgets the main thread (world reset in tests).
  static void Reset();

 private:
  static std::atomic<std::thread::id> m_MainThreadID;
};
