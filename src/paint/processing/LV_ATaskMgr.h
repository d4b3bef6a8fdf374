#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>

#include "engine/core/worker_thread.h"
#include "paint/processing/Task.h"

// A task manager: one worker thread (an engine WorkerThread named after the manager, so engine quit and a world
// reset stop and join it like every other worker) and one queue of tasks, run one after another in the order they
// were added; each completion is handed back to the main thread and runs in the manager's per-frame pass (Update).
//
// The worker waits on a condition variable: a task added wakes it at once, and the idle wait of 70 ms is only the
// upper bound between checks of the running flag. Lock order: the completion-queue lock is taken before any task
// lock; the worker takes the completion-queue lock holding no other lock.
class LV_ATaskMgr {
 public:
  static constexpr std::chrono::milliseconds kIdleWait{70};

  virtual ~LV_ATaskMgr();
  LV_ATaskMgr(const LV_ATaskMgr&) = delete;
  LV_ATaskMgr& operator=(const LV_ATaskMgr&) = delete;

  // Any thread. Null is ignored; the first task starts the worker.
  void AddTask(TaskPtr task);
  int GetTaskQueueCount();
  // The name of the task whose work step runs, or none.
  std::optional<std::string> GetCurrentRunningTaskName();
  // Any thread: a callback for the next per-frame pass. Null is ignored.
  void DispatchMainLoop(std::function<void()> action);
  // The per-frame pass (main thread): runs the queued callbacks in order. A callback that throws is logged and the
  // rest wait for the next pass.
  void Update();
  // Stops the worker loop after its current work step, force-stopping that task, and joins the worker; queued
  // tasks never run. A stop that the engine asks for (quit, world reset) does the same.
  void StopWorker();

 protected:
  explicit LV_ATaskMgr(std::string name);

 private:
  void CheckInit();
  void Loop(std::stop_token stop);
  // Ends the loop and force-stops the running task; takes the task-queue lock.
  void EndLoop();

  std::string m_Name;
  std::recursive_mutex m_MainLoopQueueLock;  // re-entrant: a completion may queue another
  std::deque<std::function<void()>> m_MainDispatchQueue;
  std::unique_ptr<engine::WorkerThread> m_RunThread;  // made once, under m_TaskQueueLock
  std::mutex m_TaskQueueLock;
  std::condition_variable m_TaskQueueSignal;
  std::deque<TaskPtr> m_TaskQueue;
  TaskPtr m_CurrentRunningTask;  // guarded by m_TaskQueueLock
  std::optional<std::string> m_CurrentRunningTaskName;
  bool m_IsInit = false;
  std::atomic<bool> m_Start{false};
};

// A concrete manager kind: the app creates one of each at start-up and keeps it for the whole run; while it lives
// it is its kind's Instance(). Destroying it stops its worker.
template <class Self>
class LV_TaskMgrKind : public LV_ATaskMgr {
 public:
  // The live manager of this kind, or null.
  static Self* Instance() { return static_cast<Self*>(s_Instance); }

 protected:
  // Registered as the base: the derived part is not built yet here (and is gone in the destructor).
  explicit LV_TaskMgrKind(std::string name) : LV_ATaskMgr(std::move(name)) {
    if (!s_Instance) s_Instance = this;
  }
  ~LV_TaskMgrKind() override {
    StopWorker();
    if (s_Instance == this) s_Instance = nullptr;
  }

 private:
  static inline LV_TaskMgrKind* s_Instance = nullptr;
};
