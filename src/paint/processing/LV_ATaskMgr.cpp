/*
 * Runs queued tasks on one worker thread and passes their completions to the thread that calls
 * Update. AddTask starts the worker on first use and wakes it; Loop takes a task, runs it outside
 * the lock and queues its OnFinish through DispatchMainLoop. m_TaskQueueLock guards the queue and
 * the running task, while m_Start tells the loop to go on. Stopping clears m_Start, force-stops
 * the running task and wakes the worker before joining it.
 */
#include "paint/processing/LV_ATaskMgr.h"

#include "engine/core/log.h"

LV_ATaskMgr::LV_ATaskMgr(std::string name) : m_Name(std::move(name)) {}

LV_ATaskMgr::~LV_ATaskMgr() { StopWorker(); }

void LV_ATaskMgr::AddTask(TaskPtr task) {
  if (!task) return;
  std::lock_guard lock(m_TaskQueueLock);
  CheckInit();
  m_TaskQueue.push_back(std::move(task));
  m_TaskQueueSignal.notify_one();
}

// Called with m_TaskQueueLock held. m_IsInit stays set after a stop, so tasks added later stay in
// the queue and no second worker starts.
void LV_ATaskMgr::CheckInit() {
  if (m_IsInit) return;
  m_IsInit = true;
  // Set before the thread exists, or Loop could see false and return at once.
  m_Start.store(true);
  m_RunThread = std::make_unique<engine::WorkerThread>(m_Name, [this](std::stop_token stop) { Loop(stop); });
}

int LV_ATaskMgr::GetTaskQueueCount() {
  std::lock_guard lock(m_TaskQueueLock);
  return static_cast<int>(m_TaskQueue.size());
}

std::optional<std::string> LV_ATaskMgr::GetCurrentRunningTaskName() {
  std::lock_guard lock(m_TaskQueueLock);
  return m_CurrentRunningTaskName;
}

void LV_ATaskMgr::DispatchMainLoop(std::function<void()> action) {
  if (!action) return;
  std::lock_guard lock(m_MainLoopQueueLock);
  m_MainDispatchQueue.push_back(std::move(action));
}

void LV_ATaskMgr::Update() {
  std::lock_guard lock(m_MainLoopQueueLock);
  while (!m_MainDispatchQueue.empty()) {
    // Taken off the queue before it runs, so a callback that throws is not run again. The lock
    // stays held during the call, so other threads wait in DispatchMainLoop until the pass ends.
    auto action = std::move(m_MainDispatchQueue.front());
    m_MainDispatchQueue.pop_front();
    try {
      action();
    } catch (const std::exception& e) {
      LOG_EXCEPTION(m_Name + ": a completion failed: " + e.what());
      return;
    }
  }
}

void LV_ATaskMgr::EndLoop() {
  std::lock_guard lock(m_TaskQueueLock);
  m_Start.store(false);
  if (m_CurrentRunningTask) m_CurrentRunningTask->ForceStop();
  m_TaskQueueSignal.notify_all();
}

void LV_ATaskMgr::StopWorker() {
  EndLoop();
  engine::WorkerThread* worker = nullptr;
  {
    std::lock_guard lock(m_TaskQueueLock);
    worker = m_RunThread.get();
  }
  // Outside the lock: the stop request runs the worker's stop callback, which takes it.
  if (worker) {
    worker->RequestStop();
    worker->Join();
  }
}

void LV_ATaskMgr::Loop(std::stop_token stop) {
  // An engine stop (quit, world reset) ends the loop as StopWorker does. Runs on the thread that asks.
  std::stop_callback onStop(stop, [this] { EndLoop(); });
  while (m_Start.load()) {
    TaskPtr task;
    {
      std::unique_lock lock(m_TaskQueueLock);
      if (m_TaskQueue.empty()) {
        m_CurrentRunningTask.reset();
        m_CurrentRunningTaskName.reset();
        // The predicate covers a task or stop that arrived before the wait began; `continue` then
        // checks m_Start again before taking a task.
        m_TaskQueueSignal.wait_for(lock, kIdleWait, [this] { return !m_TaskQueue.empty() || !m_Start.load(); });
        continue;
      }
      task = std::move(m_TaskQueue.front());
      m_TaskQueue.pop_front();
      // Published under the same lock as the pop, so EndLoop finds the task to force-stop once it
      // has left the queue.
      m_CurrentRunningTask = task;
      m_CurrentRunningTaskName = task->Name();
    }
    const auto begin = std::chrono::steady_clock::now();
    try {
      task->Run();
    } catch (const std::exception& e) {
      LOG_EXCEPTION(m_Name + ": task " + task->Name() + " failed: " + e.what());
      task->MarkFailed();
    } catch (...) {
      LOG_EXCEPTION(m_Name + ": task " + task->Name() + " failed");
      task->MarkFailed();
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin);
    const float cost = static_cast<float>(ms.count()) / 1000.0f;
    // Queued after a failure as well, so OnFinish also follows MarkFailed. The lambda's copy keeps
    // the task alive until then; cost is in seconds, 1500 ms being 1.5.
    DispatchMainLoop([task, cost] { task->OnFinish(cost); });
    std::lock_guard lock(m_TaskQueueLock);
    m_CurrentRunningTask.reset();
    m_CurrentRunningTaskName.reset();
  }
}
