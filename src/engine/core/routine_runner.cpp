/*
 * Keeps started routines in reusable slots and steps the ones whose wait is over. Start fills a
 * slot, adds it to the start-order list and runs the first step at once; each pass walks that
 * list, asks Ready about the stored wait, calls Step, then compacts the list. A yielded routine is
 * pushed on its parent's stack and runs in its place. Steps can call back in here, so Stop just
 * marks a running entry dead and Step frees it afterwards.
 */
#include "engine/core/routine_runner.h"

#include <cmath>
#include <exception>
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/type_name.h"

namespace engine {
namespace {

struct Entry {
  Behaviour* host = nullptr;
  std::vector<Routine> stack;  // back() is the routine being stepped; the others wait for it
  uint32_t generation = 1;
  bool in_use = false;
  bool running = false;  // inside its step
  bool dead = false;
  // The wait of stack.back():
  Wait::Kind kind = Wait::Kind::NextFrame;
  int64_t yield_frame = 0;
  int64_t since_ns = 0;   // clock value at the yield frame
  int64_t wait_ns = 0;    // <= 0: next frame
  int64_t eof_frame = 0;  // the frame whose end pass resumes an EndOfFrame wait
  AsyncOp async;
  Waitable* waitable = nullptr;
};

// Names a slot together with its generation, so a record left over from an ended routine is
// recognised after the slot is reused.
struct Order {
  uint32_t slot;
  uint32_t generation;
};

// Entries live behind unique_ptr so that references to them, such as the one Step holds, stay
// valid when a step starts another routine and slots grows.
struct Runner {
  std::vector<std::unique_ptr<Entry>> slots{};  // slot 0 unused
  std::vector<uint32_t> free_slots;
  std::vector<Order> order;  // start order
  bool in_end_pass = false;
  int count = 0;
};

Runner& R() {
  static Runner r = [] {
    Runner x;
    x.slots.push_back(std::make_unique<Entry>());
    return x;
  }();
  return r;
}

Entry* Lookup(RoutineHandle h) {
  Runner& r = R();
  if (h.slot == 0 || h.slot >= r.slots.size()) return nullptr;
  Entry* e = r.slots[h.slot].get();
  if (!e->in_use || e->generation != h.generation || e->dead) return nullptr;
  return e;
}

void Free(uint32_t slot) {
  Runner& r = R();
  Entry& e = *r.slots[slot];
  if (!e.in_use) return;
  e.in_use = false;
  e.dead = true;
  // Makes handles and order records of the ended routine stale. On wrap 0 is skipped, because it
  // marks a null handle.
  ++e.generation;
  if (e.generation == 0) e.generation = 1;
  if (e.host) RoutineRunner::AdjustHostCount(*e.host, -1);
  e.host = nullptr;
  e.async = AsyncOp::Completed();
  e.waitable = nullptr;
  auto stack = std::move(e.stack);  // destroyed last: a frame's locals may start or stop routines
  e.stack.clear();
  r.free_slots.push_back(slot);
  --r.count;
}

int64_t ToNs(double seconds) { return static_cast<int64_t>(std::llround(seconds * 1e9)); }

void SetWait(Entry& e, const Wait& w) {
  e.kind = w.kind;
  e.yield_frame = Time::Frame();
  e.async = AsyncOp::Completed();
  e.waitable = nullptr;
  switch (w.kind) {
    case Wait::Kind::Seconds:
      e.since_ns = Time::GameNs();
      e.wait_ns = ToNs(w.seconds);
      break;
    case Wait::Kind::RealSeconds:
      e.since_ns = Time::FrameRealNs();
      e.wait_ns = ToNs(w.seconds);
      break;
    // A yield during the end pass of frame 10 waits for frame 11; one made earlier in frame 10
    // still resumes in that frame's end pass.
    case Wait::Kind::EndOfFrame: e.eof_frame = R().in_end_pass ? Time::Frame() + 1 : Time::Frame(); break;
    case Wait::Kind::Async: e.async = w.async; break;
    case Wait::Kind::Custom: e.waitable = w.waitable; break;
    case Wait::Kind::NextFrame:
    case Wait::Kind::Nested: break;
  }
}

std::string HostText(const Entry& e) {
  if (!e.host) return "no host";
  std::string object = e.host->sceneObject() ? e.host->sceneObject()->name() : std::string();
  return ShortTypeName(typeid(*e.host)) + " on '" + object + "'";
}

// Runs the routine at the top of the stack until it yields a wait that is not a nested routine, or ends.
void Step(uint32_t slot) {
  Entry& e = *R().slots[slot];
  e.running = true;
  try {
    for (;;) {
      Routine& top = e.stack.back();
      bool more = top.MoveNext();
      if (e.dead) break;  // stopped from inside its own step: it ends after the step
      if (!more) {
        e.stack.pop_back();
        if (e.stack.empty()) {
          e.dead = true;
          break;
        }
        continue;  // the parent continues right after the child's last step
      }
      Wait& w = e.stack.back().Current();
      if (w.kind == Wait::Kind::Nested) {
        // The child is moved out of the parent's frame onto the stack. The push may reallocate the
        // stack, so the loop fetches back() again. A null child turns into a next-frame wait.
        Routine child = w.nested ? std::move(*w.nested) : Routine();
        if (child) {
          e.stack.push_back(std::move(child));
          continue;  // the child's first step runs at the yield
        }
        Wait next;
        SetWait(e, next);
        break;
      }
      SetWait(e, w);
      break;
    }
  } catch (const std::exception& ex) {
    LOG_EXCEPTION("Exception in routine of " + HostText(e) + ": " + ex.what());
    e.dead = true;
  } catch (...) {
    LOG_EXCEPTION("Exception in routine of " + HostText(e) + ": unknown exception");
    e.dead = true;
  }
  e.running = false;
  if (e.dead) Free(slot);
}

bool Ready(Entry& e, bool end_pass) {
  // Tested before the frame check, because an end-of-frame wait may resume in the very frame it
  // was yielded in; the other kinds need a later frame.
  if (e.kind == Wait::Kind::EndOfFrame) return end_pass && Time::Frame() >= e.eof_frame;
  if (end_pass || Time::Frame() <= e.yield_frame) return false;
  switch (e.kind) {
    // Compares whole nanoseconds: a 0.05 s wait with 20 ms frames sees 20, 40, then 60 million
    // against 50 million and resumes on the third frame.
    case Wait::Kind::Seconds: return e.wait_ns <= 0 || Time::GameNs() - e.since_ns >= e.wait_ns;
    case Wait::Kind::RealSeconds: return e.wait_ns <= 0 || Time::FrameRealNs() - e.since_ns >= e.wait_ns;
    case Wait::Kind::Async: return e.async.IsDone();
    case Wait::Kind::Custom: return !e.waitable || !e.waitable->KeepWaiting();
    default: return true;
  }
}

void RunPassImpl(bool end_pass) {
  Runner& r = R();
  r.in_end_pass = end_pass;
  // The count is fixed here, so routines started by a step, which are appended at the end, are not
  // visited in this pass. Ended records are dropped after the loop, which keeps the indexes valid.
  size_t n = r.order.size();
  for (size_t i = 0; i < n; ++i) {
    // Copied because polling or stepping may start a routine and reallocate order.
    Order o = r.order[i];
    Entry& e = *r.slots[o.slot];
    if (!e.in_use || e.dead || e.generation != o.generation) continue;
    bool ready = false;
    try {
      ready = Ready(e, end_pass);
    } catch (const std::exception& ex) {
      // A std::exception from polling a wait ends the routine and its waiting parents, as a
      // throwing step does.
      LOG_EXCEPTION("Exception in routine of " + HostText(e) + ": " + ex.what());
      Free(o.slot);
      continue;
    }
    if (ready) Step(o.slot);
  }
  r.in_end_pass = false;
  // Drop the ended ones, keeping start order.
  size_t w = 0;
  for (size_t i = 0; i < r.order.size(); ++i) {
    Order o = r.order[i];
    Entry& e = *r.slots[o.slot];
    if (e.in_use && !e.dead && e.generation == o.generation) r.order[w++] = o;
  }
  r.order.resize(w);
}

}  // namespace

RoutineHandle RoutineRunner::Start(Behaviour& host, Routine routine) {
  if (!routine) return {};
  SceneObject* object = host.sceneObject();
  if (host.IsPendingDestroy() || !object || !object->ActiveInHierarchy()) {
    LOG_ERROR("cannot start a routine on " + ShortTypeName(typeid(host)) + " on '" +
              (object ? object->name() : std::string()) + "': the object is inactive");
    return {};
  }
  Runner& r = R();
  uint32_t slot;
  if (!r.free_slots.empty()) {
    slot = r.free_slots.back();
    r.free_slots.pop_back();
  } else {
    slot = static_cast<uint32_t>(r.slots.size());
    r.slots.push_back(std::make_unique<Entry>());
  }
  Entry& e = *r.slots[slot];
  e.in_use = true;
  e.dead = false;
  e.running = false;
  e.host = &host;
  e.stack.clear();
  e.stack.push_back(std::move(routine));
  AdjustHostCount(host, 1);
  ++r.count;
  r.order.push_back({slot, e.generation});
  // Built before the step, which may end the routine and raise the generation; the caller then
  // gets a handle that is already stale.
  RoutineHandle handle{slot, e.generation};
  Step(slot);
  return handle;
}

void RoutineRunner::Stop(RoutineHandle handle) {
  Entry* e = Lookup(handle);
  if (!e) return;
  if (e->running) {
    e->dead = true;
    return;
  }
  Free(handle.slot);
}

void RoutineRunner::StopAllFor(Behaviour& host) {
  if (host.routine_count_ == 0) return;
  Runner& r = R();
  // The size is read anew each turn: destroying a frame may start routines, and those on this host
  // are stopped too.
  for (size_t i = 0; i < r.order.size(); ++i) {
    Order o = r.order[i];
    Entry& e = *r.slots[o.slot];
    if (!e.in_use || e.dead || e.generation != o.generation || e.host != &host) continue;
    Stop({o.slot, o.generation});
  }
}

void RoutineRunner::AdjustHostCount(Behaviour& host, int delta) { host.routine_count_ += delta; }

bool RoutineRunner::IsRunning(RoutineHandle handle) { return Lookup(handle) != nullptr; }
int RoutineRunner::Count() { return R().count; }
void RoutineRunner::RunPass() { RunPassImpl(false); }
void RoutineRunner::RunEndOfFramePass() { RunPassImpl(true); }

// Bodies are not resumed, but destroying their frames still runs the destructors of live locals.
// Slots keep their raised generations, so earlier handles stay stale.
void RoutineRunner::Clear() {
  Runner& r = R();
  for (uint32_t slot = 1; slot < r.slots.size(); ++slot)
    if (r.slots[slot]->in_use) Free(slot);
  r.order.clear();
}

RoutineHandle StartRoutine(Behaviour& host, Routine routine) { return RoutineRunner::Start(host, std::move(routine)); }
void StopRoutine(RoutineHandle handle) { RoutineRunner::Stop(handle); }
void StopAllRoutines(Behaviour& host) { RoutineRunner::StopAllFor(host); }
bool IsRoutineRunning(RoutineHandle handle) { return RoutineRunner::IsRunning(handle); }

}  // namespace engine
