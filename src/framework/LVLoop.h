#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>

#include "engine/core/behaviour.h"

// The one road by which another thread gets work done on the main thread, as a component on "[MainLoop]".
//   Init()                     main thread: takes an LVLoop found in the loaded scenes, else creates the hidden
//                              object "[MainLoop]" with one (kept across scene changes)
//   instance()                 the loop (created through Init on first use on the main thread)
//   Enqueue(action)            any thread; a null action is ignored
//   DispatchMainQueue(action)  any thread: Enqueue on the instance (before Init, off the main thread, the action is
//                              handed to the engine's main-thread queue and enqueued from there: never lost)
//   per-frame pass (Update)    runs the queued actions in FIFO order; an action posted by a running action runs in
//                              the same pass, after those already queued
// Each action is popped under the lock and run with the lock released, so a posting thread never waits for a whole
// pass and an action may wait for a thread that is posting. An action that throws leaves the pass (the engine
// logs it); the actions behind it stay queued for the next frame's pass.
class LVLoop : public engine::Behaviour {
 public:
  static void Init();
  static LVLoop* instance();
  void Enqueue(std::function<void()> action);
  static void DispatchMainQueue(std::function<void()> action);

  size_t PendingCount() const;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static std::atomic<LVLoop*> m_Instance;
  static std::mutex m_AsyncLock_Instance;
  static std::mutex m_AsyncLock_FuncList;
  std::deque<std::function<void()>> m_FuncQueue;
};
