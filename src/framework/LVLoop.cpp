#include "framework/LVLoop.h"

#include "engine/core/find.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"

std::atomic<LVLoop*> LVLoop::m_Instance{nullptr};
std::mutex LVLoop::m_AsyncLock_Instance;
std::mutex LVLoop::m_AsyncLock_FuncList;

void LVLoop::Init() {
  if (m_Instance.load()) return;
  if (!engine::RequireMainThread("LVLoop.Init")) return;
  if (LVLoop* found = engine::FindFirstOfType<LVLoop>()) {
    m_Instance.store(found);
    return;
  }
  engine::SceneObject* object = engine::SceneObject::Create("[MainLoop]");
  object->SetHidden(true);
  LVLoop* loop = object->AddComponent<LVLoop>();
  if (!m_Instance.load()) m_Instance.store(loop);
}

LVLoop* LVLoop::instance() {
  if (LVLoop* loop = m_Instance.load()) return loop;
  if (!engine::IsMainThread()) return nullptr;
  std::lock_guard lock(m_AsyncLock_Instance);
  Init();
  return m_Instance.load();
}

void LVLoop::Enqueue(std::function<void()> action) {
  if (!action) return;
  std::lock_guard lock(m_AsyncLock_FuncList);
  m_FuncQueue.push_back(std::move(action));
}

void LVLoop::DispatchMainQueue(std::function<void()> action) {
  if (!action) return;
  if (LVLoop* loop = instance()) {
    loop->Enqueue(std::move(action));
    return;
  }
  // No loop yet and not on the main thread: the engine queue carries the action to the main thread, where the loop
  // can be made.
  engine::MainThreadQueue::Post([action = std::move(action)]() mutable {
    if (LVLoop* loop = instance()) loop->Enqueue(std::move(action));
  });
}

size_t LVLoop::PendingCount() const {
  std::lock_guard lock(m_AsyncLock_FuncList);
  return m_FuncQueue.size();
}

void LVLoop::Awake() {
  engine::SceneManager::KeepAcrossScenes(sceneObject());
  m_Instance.store(this);
}

void LVLoop::Update() {
  for (;;) {
    std::function<void()> action;
    {
      std::lock_guard lock(m_AsyncLock_FuncList);
      if (m_FuncQueue.empty()) return;
      action = std::move(m_FuncQueue.front());
      m_FuncQueue.pop_front();
    }
    if (action) action();  // a throw leaves the pass; the rest waits for the next frame
  }
}

void LVLoop::OnDestroy() {
  LVLoop* self = this;
  m_Instance.compare_exchange_strong(self, nullptr);
}
