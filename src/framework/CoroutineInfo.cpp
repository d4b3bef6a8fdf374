/*
 * Drives one routine, and the routines it yields, through a wrapper that the CoroutineCtr instance
 * steps. Start launches CallWrapper, which calls Advance on each turn, forwards the wait it
 * reports and ends in Finish. Stop and the pause calls only set flags, which the wrapper reads
 * when it next wakes. ExecuteToEnd loops over Advance by itself and ends in the same Finish.
 */
#include "framework/CoroutineInfo.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "framework/CoroutineCtr.h"

CoroutineInfo::CoroutineInfo(engine::Routine routine) : m_Coroutine(std::move(routine)) {}

engine::RoutineHandle CoroutineInfo::Start() {
  if (m_Running) return {};
  CoroutineCtr* ctr = CoroutineCtr::Instance();
  if (!ctr) {
    LOG_ERROR("CoroutineInfo.Start: the routine runner is gone");
    return {};
  }
  // Set before the wrapper is started, since its loop ends at once when m_Running is false.
  m_Running = true;
  m_CallFinishEvent = true;
  // The shared pointer in the wrapper's frame keeps this object alive until the routine ends.
  // Without a shared owner it is null and the wrapper falls back to the raw pointer.
  return ctr->StartRoutine(CallWrapper(weak_from_this().lock()));
}

void CoroutineInfo::Stop(bool callFinishEvent) {
  m_Running = false;
  m_Paused = false;
  m_CallFinishEvent = callFinishEvent;
}

bool CoroutineInfo::Advance(engine::Wait* out) {
  for (;;) {
    engine::Routine& top = m_Nested.empty() ? m_Coroutine : m_Nested.back();
    if (!top.MoveNext()) {
      if (m_Nested.empty()) return false;
      m_Nested.pop_back();  // the parent continues right after the child's last step
      continue;
    }
    engine::Wait& w = top.Current();
    if (w.kind == engine::Wait::Kind::Nested) {
      // An empty nested routine is answered with a default wait, so control still returns to the
      // runner.
      engine::Routine child = w.nested ? std::move(*w.nested) : engine::Routine();
      if (child) {
        m_Nested.push_back(std::move(child));  // its first step runs now
        continue;
      }
      *out = engine::Wait{};
      return true;
    }
    *out = w;
    return true;
  }
}

void CoroutineInfo::Finish(bool call) {
  // Raised before the routine is dropped, so HasRoutine can still be true inside a handler.
  if (call && onFinished.HasHandlers()) onFinished.Raise();
  m_Nested.clear();
  m_Coroutine = engine::Routine();
  onFinished.Clear();
}

engine::Routine CoroutineInfo::CallWrapper(std::shared_ptr<CoroutineInfo> keep_alive) {
  CoroutineInfo* self = keep_alive ? keep_alive.get() : this;
  while (self->m_Running) {
    if (self->m_Paused) {
      co_yield engine::NextFrame{};
      continue;
    }
    engine::Wait wait;
    bool more = false;
    try {
      more = self->Advance(&wait);
    } catch (const std::exception& e) {
      LOG_EXCEPTION(std::string("Exception in a wrapped routine: ") + e.what());
      more = false;
    } catch (...) {
      LOG_EXCEPTION("Exception in a wrapped routine: unknown exception");
      more = false;
    }
    if (!more) {
      self->m_Running = false;
      break;
    }
    co_yield wait;
  }
  self->Finish(self->m_CallFinishEvent);
}

void CoroutineInfo::ExecuteToEnd(bool callFinishEvent) {
  m_Running = false;
  m_Paused = false;
  // A wrapper still suspended reads this when it wakes and finishes without raising onFinished a
  // second time.
  m_CallFinishEvent = false;
  engine::Wait ignored;
  int steps = 0;
  try {
    while (Advance(&ignored)) {
      if (++steps >= kMaxExecuteSteps) {
        LOG_ERROR("CoroutineInfo.ExecuteToEnd: the routine did not end within " + std::to_string(kMaxExecuteSteps) +
                  " steps (it waits for something that cannot happen inside the call); it is dropped");
        break;
      }
    }
  } catch (const std::exception& e) {
    LOG_EXCEPTION(std::string("Exception in a wrapped routine: ") + e.what());
  }
  Finish(callFinishEvent);
}

void CoroutineInfo::Dispose() {
  m_Nested.clear();
  m_Coroutine = engine::Routine();
}
