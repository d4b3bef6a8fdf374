#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

// A background task: a work step that runs on a task manager's worker thread and a completion step that runs
// afterwards on the main thread. A force-stopped task still completes, but its onComplete is not called. A work step
// that fails (throws) completes the task as failed: onComplete is called and IsFailed() tells the owner there is no
// result, so nobody waits for a completion that never comes.
class Task : public std::enable_shared_from_this<Task> {
 public:
  virtual ~Task() = default;
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;

  virtual const std::string& Name() const { return m_Name; }
  virtual void SetName(std::string name) { m_Name = std::move(name); }
  // Hands the task to its manager, possibly after main-thread preparation.
  virtual void Start() = 0;
  // The work step, on the worker thread.
  virtual void Run() = 0;
  // The completion step, on the main thread. Overrides call the base.
  virtual void OnFinish(float costTime);
  virtual void Dispose();
  virtual void ForceStop();

  // Seconds the work step took; -1 until completed.
  float CostTime() const { return m_CostTime; }
  bool IsCompleted() const { return m_IsCompleted; }
  bool IsDisposed() const { return m_IsDisposed; }
  bool IsFailed() const { return m_IsFailed; }
  // Called by the manager when the work step failed; the reason is logged there.
  void MarkFailed() { m_IsFailed = true; }
  bool IsForceStop() const;

  // Main thread, when the task completes (unless it was force-stopped).
  std::function<void(Task&)> onComplete;

 protected:
  explicit Task(std::string name) : m_Name(std::move(name)) {}

 private:
  std::string m_Name;
  float m_CostTime = -1.0f;
  bool m_IsCompleted = false;
  mutable std::mutex m_Lock_ForceStop;
  bool m_IsForceStop = false;
  bool m_IsDisposed = false;
  bool m_IsFailed = false;
};

using TaskPtr = std::shared_ptr<Task>;
