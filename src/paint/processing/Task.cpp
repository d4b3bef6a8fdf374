/*
 * Keeps a task's completion and disposal state, with a lock around the stop request.
 */
#include "paint/processing/Task.h"

void Task::OnFinish(float costTime) {
  m_CostTime = costTime;
  // Set first, so onComplete already sees a completed task.
  m_IsCompleted = true;
  if (!IsForceStop() && onComplete) onComplete(*this);
}

void Task::Dispose() {
  onComplete = nullptr;
  m_IsDisposed = true;
}

void Task::ForceStop() {
  std::lock_guard lock(m_Lock_ForceStop);
  m_IsForceStop = true;
}

bool Task::IsForceStop() const {
  std::lock_guard lock(m_Lock_ForceStop);
  return m_IsForceStop;
}
