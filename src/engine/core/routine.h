#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/async_op.h"

namespace engine {

class Routine;

// What a routine waits for. Waits are immutable values and can be reused.
struct NextFrame {};
struct WaitSeconds {  // scaled game time; never resumes at time scale 0 (unless seconds <= 0)
  double seconds = 0;
};
struct WaitRealSeconds {  // Time::Real()
  double seconds = 0;
};
struct EndOfFrame {};

// A custom wait: polled once per routine pass from the next frame; the routine resumes at the first false.
class Waitable {
 public:
  virtual ~Waitable() = default;
  virtual bool KeepWaiting() = 0;
};
// Waitables from a predicate: `co_yield WaitUntil([&] { return ready; });`
class WaitUntil final : public Waitable {
 public:
  explicit WaitUntil(std::function<bool()> done) : done_(std::move(done)) {}
  bool KeepWaiting() override { return !done_(); }

 private:
  std::function<bool()> done_;
};
class WaitWhile final : public Waitable {
 public:
  explicit WaitWhile(std::function<bool()> busy) : busy_(std::move(busy)) {}
  bool KeepWaiting() override { return busy_(); }

 private:
  std::function<bool()> busy_;
};

// The value a step yielded (Routine::Current()).
struct Wait {
  enum class Kind : uint8_t { NextFrame, Seconds, RealSeconds, EndOfFrame, Nested, Async, Custom };
  Kind kind = Kind::NextFrame;
  double seconds = 0;
  Routine* nested = nullptr;  // points into the yielding routine's frame; valid while it is suspended there
  AsyncOp async = AsyncOp::Completed();
  Waitable* waitable = nullptr;
};

// A waiting routine: a C++20 coroutine whose body yields waits:
//   Routine Blink() { for (;;) { Toggle(); co_yield WaitSeconds{0.5}; } }
// Yield NextFrame{} (or nullptr), WaitSeconds{s}, WaitRealSeconds{s}, EndOfFrame{}, another Routine (it runs to
// its end first; its first step runs at the yield), an AsyncOp, or a Waitable (WaitUntil/WaitWhile).
// Move-only. Normally handed to Behaviour::StartRoutine; MoveNext()/Current() let a wrapper forward the waits or run
// a routine to its end itself (such a routine is never started).
class Routine {
 public:
  struct promise_type {
    Wait current;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    std::suspend_always yield_value(NextFrame) { return Set(Wait::Kind::NextFrame); }
    std::suspend_always yield_value(std::nullptr_t) { return Set(Wait::Kind::NextFrame); }
    std::suspend_always yield_value(WaitSeconds w) { return Set(Wait::Kind::Seconds, w.seconds); }
    std::suspend_always yield_value(WaitRealSeconds w) { return Set(Wait::Kind::RealSeconds, w.seconds); }
    std::suspend_always yield_value(EndOfFrame) { return Set(Wait::Kind::EndOfFrame); }
    std::suspend_always yield_value(Routine&& nested) {
      Set(Wait::Kind::Nested);
      current.nested = &nested;
      return {};
    }
    std::suspend_always yield_value(Routine& nested) { return yield_value(std::move(nested)); }
    std::suspend_always yield_value(const AsyncOp& op) {
      Set(Wait::Kind::Async);
      current.async = op;
      return {};
    }
    std::suspend_always yield_value(Waitable& w) {
      Set(Wait::Kind::Custom);
      current.waitable = &w;
      return {};
    }
    std::suspend_always yield_value(Waitable&& w) { return yield_value(w); }
    // Forwards a wait another routine yielded (wrappers).
    std::suspend_always yield_value(const Wait& w) {
      current = w;
      return {};
    }

   private:
    std::suspend_always Set(Wait::Kind kind, double seconds = 0) {
      current = Wait{};
      current.kind = kind;
      current.seconds = seconds;
      return {};
    }
  };

  Routine() = default;  // a null routine
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // False for a null routine.
  explicit operator bool() const { return static_cast<bool>(handle_); }
  // Runs one step. False when the body has ended (or the routine is null). A step that throws rethrows here and
  // the routine counts as ended.
  bool MoveNext();
  // What the last step yielded.
  const Wait& Current() const { return handle_.promise().current; }
  Wait& Current() { return handle_.promise().current; }
  bool Done() const { return !handle_ || handle_.done(); }

 private:
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  std::coroutine_handle<promise_type> handle_;
};

// A weak reference to a started routine; stale once the routine has ended or been stopped.
struct RoutineHandle {
  uint32_t slot = 0;
  uint32_t generation = 0;
  explicit operator bool() const { return generation != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

class Behaviour;

// Free forms of Behaviour::StartRoutine / StopRoutine / StopAllRoutines.
RoutineHandle StartRoutine(Behaviour& host, Routine routine);
void StopRoutine(RoutineHandle handle);
void StopAllRoutines(Behaviour& host);
// True while the routine has not ended and was not stopped.
bool IsRoutineRunning(RoutineHandle handle);

}  // namespace engine
