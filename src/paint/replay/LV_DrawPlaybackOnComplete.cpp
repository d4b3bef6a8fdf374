/*
 * Repaints the recorded steps of a finished picture through the paint manager's own PaintRoom.
 * StartPlayback takes a copy of the steps from the recorder and moves it into a coroutine, which
 * paints a room and yields until the next frame. The exit event and Destroy both end a running
 * replay through DropRoutine.
 */
#include "paint/replay/LV_DrawPlaybackOnComplete.h"

#include "framework/CoroutineCtr.h"
#include "framework/hubs/GameResponse.h"
#include "paint/session/LV_DrawMgr.h"

void LV_DrawPlaybackOnComplete::Init(LV_DrawMgr* pc) {
  m_PaintController = pc;
  m_ExitPaint = GameResponse::Paint::onExitPaint.Connect(
      [this](const std::shared_ptr<ExitPaintArgs>& args) { OnExitPaint(args); });
}

// The exit event is disconnected first because its handler captures this object. The destructor
// calls this too, so a second call must do no harm: DropRoutine returns at once when the pointer
// is already empty.
void LV_DrawPlaybackOnComplete::Destroy() {
  m_ExitPaint.Disconnect();
  DropRoutine();
  m_PaintController = nullptr;
}

void LV_DrawPlaybackOnComplete::DropRoutine() {
  if (!m_PlaybackCoroutine) return;
  m_PlaybackCoroutine->Stop(false);
  m_PlaybackCoroutine->Dispose();
  m_PlaybackCoroutine.reset();
}

void LV_DrawPlaybackOnComplete::StartPlayback(std::function<void()> onFinish) {
  std::vector<StepInfo> steps;
  if (m_PaintController) steps = m_PaintController->recorder().GetResult().steps;
  if (steps.empty()) {
    // Nothing to replay: the caller still hears that the replay is over.
    if (onFinish) onFinish();
    return;
  }
  m_PlaybackCoroutine = CoroutineCtr::CreateCoroutine(_DoPlayback(std::move(steps), std::move(onFinish)));
  if (m_PlaybackCoroutine) m_PlaybackCoroutine->Start();
}

void LV_DrawPlaybackOnComplete::OnExitPaint(const std::shared_ptr<ExitPaintArgs>&) { DropRoutine(); }

engine::Routine LV_DrawPlaybackOnComplete::_DoPlayback(std::vector<StepInfo> stepList, std::function<void()> onFinish) {
  const engine::Handle<LV_DrawMgr> owner = m_PaintController;
  LV_DrawMgr* pc = owner.Get();
  if (!pc) co_return;
  using S = LV_DrawMgr::State;
  // Without texture data every step is skipped without a yield, so in Finished the callback comes
  // at once.
  const LV_DrawTextureDataPtr data =
      pc->CurrentState() == S::Ready || pc->CurrentState() == S::Finished ? pc->GetCurrentPaintTextureData() : nullptr;
  bool callback = true;
  for (const StepInfo& step : stepList) {
    pc = owner.Get();  // looked up after every frame: the manager may be gone
    // Checked before each step, so a reset between two frames stops the script before it can paint
    // on a picture that is no longer finished.
    if (!pc || pc->CurrentState() != S::Finished) {
      callback = false;
      break;
    }
    RoomPtr room = data ? data->GetRoom(step.roomID) : nullptr;
    if (!room) continue;  // costs no frame
    PaintCheckResult r;
    r.result = PaintCheckResult::Result::Success;
    r.room = std::move(room);
    r.gx = step.x;
    r.gy = step.y;
    pc->PaintRoom(r, false, false, false, false, false);
    co_yield engine::NextFrame{};
  }
  if (callback && onFinish) onFinish();
}
