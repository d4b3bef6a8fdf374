#pragma once

#include <cstddef>
#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

// The app's name for the engine's road from another thread to the main thread, as a component on "[MainLoop]".
// There is one queue: every action goes to engine::MainThreadQueue, which drains at the start of each frame.
//   Init()                     main thread: takes an LVLoop found in the loaded scenes, else creates the hidden
//                              object "[MainLoop]" with one (kept across scene changes)
//   instance()                 the loop (created through Init on first use on the main thread)
//   Enqueue(action)            any thread; a null action is ignored
//   DispatchMainQueue(action)  any thread, also before Init (the engine queue exists from the start: nothing is lost)
// The drain pops each action under the queue's lock and runs it with the lock released, in FIFO order, so a posting
// thread never waits for a whole pass, an action may wait for a thread that is posting, and an action posted by a
// running action runs in the same pass, after those already queued. An action that throws is logged and the drain
// goes on with the next.
class LVLoop : public engine::Behaviour {
 public:
  static void Init();
  static LVLoop* instance();
  void Enqueue(std::function<void()> action);
  static void DispatchMainQueue(std::function<void()> action);

  // Actions waiting in the (engine's) queue.
  size_t PendingCount() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static engine::Handle<LVLoop>& Current();
};
