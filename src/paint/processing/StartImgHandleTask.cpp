/*
 * Ties a task to its owner's slot and session number, so its completion can tell whether the
 * result is still wanted.
 */
#include "paint/processing/StartImgHandleTask.h"

#include <utility>

void StartImgHandleTask(LV_DrawImgHandleTaskPtr task, LV_DrawImgHandleTaskPtr& slot, const std::uint64_t& session,
                        std::function<void(LV_DrawTextureDataPtr)> onResult) {
  slot = task;
  const std::uint64_t startedIn = session;
  task->onComplete = [slotOf = &slot, sessionOf = &session, startedIn, onResult](Task& t) {
    // Disposing the task drops this callback: everything it needs is copied out first.
    LV_DrawImgHandleTaskPtr* owned = slotOf;
    // The session is read again now: started in 3 and completed in 4, the task is stale.
    const bool current = startedIn == *sessionOf && owned->get() == &t;
    auto finish = onResult;
    auto& done = static_cast<LV_DrawImgHandleTask&>(t);
    LV_DrawTextureDataPtr result = done.GetResult();
    done.Dispose();
    if (!current) {
      if (result) result->Dispose();
      return;
    }
    // Emptied before the handler runs, so a task the handler puts in the slot is kept.
    owned->reset();
    finish(std::move(result));
  };
  task->Start();
}
