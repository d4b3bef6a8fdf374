#pragma once

#include <typeinfo>

// Which thread is the main thread, and an exact type test. The main thread is the engine's (engine::IsMainThread):
// there is one record of it, which Engine::Init makes.
//   Init()            records the calling thread as the main thread when none is recorded yet; a call from another
//                     thread than the recorded one logs an error and changes nothing
//   IsMainThread()    the calling thread is the engine's main thread (false before one is recorded); the preference
//                     store's setters write only when this holds
//   IsSameType<T>(o)  o is exactly a T: false for null and for objects of classes derived from T
class STools {
 public:
  static void Init();
  static bool IsMainThread();

  template <class T, class U>
  static bool IsSameType(const U* obj) {
    return obj != nullptr && typeid(*obj) == typeid(T);
  }

  // Forgets the main thread (tests that check the unrecorded state).
  static void Reset();
};
