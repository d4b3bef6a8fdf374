#include "framework/LVLoop.h"

#include "engine/core/find.h"
#include "engine/core/main_thread.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"

// Main thread only (Init, Awake, OnDestroy and instance() all check or run there); a handle, so a loop destroyed
// with its object (a world reset) is never answered.
engine::Handle<LVLoop>& LVLoop::Current() {
  static engine::Handle<LVLoop> current;
  return current;
}

void LVLoop::Init() {
  if (!engine::RequireMainThread("LVLoop.Init")) return;
  if (Current()) return;
  if (LVLoop* found = engine::FindFirstOfType<LVLoop>()) {
    Current() = found;
    return;
  }
  engine::SceneObject* object = engine::SceneObject::Create("[MainLoop]");
  object->SetHidden(true);
  LVLoop* loop = object->AddComponent<LVLoop>();
  if (!Current()) Current() = loop;
}

LVLoop* LVLoop::instance() {
  if (!engine::IsMainThread()) return nullptr;
  if (LVLoop* loop = Current().Get()) return loop;
  Init();
  return Current().Get();
}

void LVLoop::Enqueue(std::function<void()> action) { DispatchMainQueue(std::move(action)); }

void LVLoop::DispatchMainQueue(std::function<void()> action) {
  if (action) engine::MainThreadQueue::Post(std::move(action));
}

size_t LVLoop::PendingCount() const { return engine::MainThreadQueue::Pending(); }

void LVLoop::Awake() {
  engine::SceneManager::KeepAcrossScenes(sceneObject());
  Current() = this;
}

void LVLoop::OnDestroy() {
  if (Current().Get() == this || !Current()) Current().Reset();
}
