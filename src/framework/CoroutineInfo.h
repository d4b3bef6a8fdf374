#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/routine.h"

// One waiting routine wrapped for its owner (main thread):
//   Start()               starts the wrapper on the CoroutineCtr instance; none (and no change) when already running
//   Pause() / Unpause()   hold the routine on its current step / let it go on at the next frame
//   Stop(call)            the wrapper ends at its next step (when the wait the routine last yielded is over) and
//                         raises onFinished then when `call` is true
//   ExecuteToEnd(call)    runs the routine to its end inside the call: nested routines depth-first, every other
//                         wait ignored; then raises onFinished when `call` is true; a running wrapper ends at its
//                         next step without calling back. Bounded: a routine that waits for something that cannot
//                         happen inside the call is cut after kMaxExecuteSteps steps, with an error log.
//   Dispose()             drops the routine
//   onFinished            raised when the routine ends (add/remove from any thread)
// At the end the routine and the callbacks are dropped: a CoroutineInfo serves once. A step that throws is logged;
// the wrapper then ends as a stop would (onFinished raised when a stop with callback would raise it).
class CoroutineInfo : public std::enable_shared_from_this<CoroutineInfo> {
 public:
  using FinishedDelegate = std::function<void()>;
  static constexpr int kMaxExecuteSteps = 100000;

  explicit CoroutineInfo(engine::Routine routine);

  bool isRunning() const { return m_Running; }
  bool isPaused() const { return m_Paused; }

  engine::Delegate<> onFinished;

  engine::RoutineHandle Start();
  void Pause() { m_Paused = true; }
  void Unpause() { m_Paused = false; }
  void Stop(bool callFinishEvent);
  void ExecuteToEnd(bool callFinishEvent);
  void Dispose();

  // Still holds a routine (not ended, not disposed).
  bool HasRoutine() const { return static_cast<bool>(m_Coroutine); }

 private:
  engine::Routine CallWrapper(std::shared_ptr<CoroutineInfo> keep_alive);
  // One step of the routine and the nested routines it yielded. False when the whole chain has ended; else *out is
  // the wait to forward.
  bool Advance(engine::Wait* out);
  void Finish(bool call);

  engine::Routine m_Coroutine;
  std::vector<engine::Routine> m_Nested;  // routines the wrapped one yielded, innermost last
  bool m_Running = false;
  bool m_Paused = false;
  bool m_CallFinishEvent = false;
};
