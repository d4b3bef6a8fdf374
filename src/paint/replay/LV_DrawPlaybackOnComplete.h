#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/delegate.h"
#include "engine/core/routine.h"
#include "framework/CoroutineInfo.h"
#include "framework/hubs/GameResponseArgs.h"
#include "storage/PictureSaveData.h"

class LV_DrawMgr;

// Replays the steps of the picture just finished on the paint manager's own picture, one room a frame, instead of
// in the replay's render target. The paint manager owns one and hands itself over at its initialisation. Main
// thread.
//
// A replay ends with its callback when every step is painted; it ends without one when the manager leaves
// Finished (a reset) or the player leaves the picture. A start with no step to replay answers at once, so a
// caller that waits for the callback is never left waiting.
class LV_DrawPlaybackOnComplete {
 public:
  LV_DrawPlaybackOnComplete() = default;
  ~LV_DrawPlaybackOnComplete() { Destroy(); }
  LV_DrawPlaybackOnComplete(const LV_DrawPlaybackOnComplete&) = delete;
  LV_DrawPlaybackOnComplete& operator=(const LV_DrawPlaybackOnComplete&) = delete;

  void Init(LV_DrawMgr* pc);
  // Unsubscribes and drops a running replay without its callback.
  void Destroy();
  void StartPlayback(std::function<void()> onFinish);
  bool IsPlaying() const { return m_PlaybackCoroutine && m_PlaybackCoroutine->isRunning(); }

 private:
  void OnExitPaint(const std::shared_ptr<ExitPaintArgs>& args);
  engine::Routine _DoPlayback(std::vector<StepInfo> stepList, std::function<void()> onFinish);
  void DropRoutine();

  engine::Handle<LV_DrawMgr> m_PaintController;
  std::shared_ptr<CoroutineInfo> m_PlaybackCoroutine;
  engine::ScopedConnection m_ExitPaint;
};
