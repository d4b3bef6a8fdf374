/*
 * Turns plain callbacks into small waiting routines and hands them to the singleton instance,
 * which steps them. Each start made here goes through Run, which looks up the instance and logs an
 * error when there is none. A routine given to CreateCoroutine skips that path and waits for its
 * owner to start it.
 */
#include "framework/CoroutineCtr.h"

#include <algorithm>

namespace {

// The action is taken by value so that the routine's frame owns it while suspended; a reference
// could dangle by then.
engine::Routine Delayed(double delay, bool realtime, std::function<void()> action) {
  if (realtime) co_yield engine::WaitRealSeconds{delay};
  else co_yield engine::WaitSeconds{delay};
  if (action) action();
}

engine::Routine NextFrameThen(std::function<void()> action) {
  co_yield engine::NextFrame{};
  if (action) action();
}

void Run(engine::Routine routine) {
  if (CoroutineCtr* ctr = CoroutineCtr::Instance()) ctr->StartRoutine(std::move(routine));
  else LOG_ERROR("CoroutineCtr is gone; the routine was not started");
}

}  // namespace

void CoroutineCtr::DoCoroutine(engine::Routine routine) {
  if (!routine) return;
  Run(std::move(routine));
}

void CoroutineCtr::DelayDoAction(double delay, std::function<void()> action) {
  DelayDoAction(delay, false, std::move(action));
}

void CoroutineCtr::DelayDoAction(double delay, bool realtime, std::function<void()> action) {
  if (!action) return;
  Run(Delayed(std::max(delay, 0.0), realtime, std::move(action)));
}

void CoroutineCtr::DelayDoActionNextFrame(std::function<void()> action) {
  if (!action) return;
  Run(NextFrameThen(std::move(action)));
}

std::shared_ptr<CoroutineInfo> CoroutineCtr::CreateCoroutine(engine::Routine routine) {
  if (!routine) return nullptr;
  return std::make_shared<CoroutineInfo>(std::move(routine));
}

void CoroutineCtr::OnInit() {
  // Without this a scene change would take the pending routines down with the object.
  engine::SceneManager::KeepAcrossScenes(sceneObject());
  sceneObject()->SetHidden(true);
}
