/*
 * Replays the saved painting steps of a picture, room by room, into a render texture and can pass
 * the frames on to a recorder. The state runs None, ProcessTex, Ready, Playing, FinishPlaying:
 * StartPreprocess needs None, Play needs Ready, and BreakAndResetPlayback leads back to None. The
 * step routines only write into m_PlaybackProcessor; LateUpdate uploads those writes and draws the
 * changed area, and EndOfFrameLoop then has the recorder draw the same area. The material is bound
 * to the picture's textures once per preparation, before the first step is painted.
 */
#include "paint/replay/LV_DrawPlaybackMgr.h"

#include <algorithm>

#include "framework/GameUtil.h"
#include "engine/render/render_target.h"
#include "engine/core/log.h"
#include "engine/render/graphics.h"
#include "framework/CoroutineCtr.h"
#include "paint/session/LV_DrawMgr.h"
#include "paint/model/LV_DrawSetting.h"
#include "paint/view/PaintPicturePrograms.h"
#include "paint/model/SavedRecordFit.h"
#include "paint/processing/StartImgHandleTask.h"
#include "paint/processing/TaskExtension.h"
#include "storage/FileHelper.h"

namespace {
using namespace paint_material;
const engine::Color kBlack{0, 0, 0, 1};

constexpr std::size_t kSlowStepsMax = 30;
constexpr std::size_t kMediumStepsMax = 60;
constexpr double kSlowStepPause = 0.1;
constexpr double kMediumStepPause = 0.05;
}  // namespace

// ---- pacing ----

double LV_DrawPlaybackMgr::StepPauseSeconds(std::size_t stepCount) {
  // Short replays are slowed so they stay watchable: 30 steps take about 3 s, 31 about 1.6 s, 60
  // about 3 s again. From 61 steps the pause is 0 and _Playback paints one step per frame.
  if (stepCount <= kSlowStepsMax) return kSlowStepPause;
  if (stepCount <= kMediumStepsMax) return kMediumStepPause;
  return 0;
}

// Number of frames that paint something, never more than the steps. A total of 0 puts all steps
// into one frame, and a negative total sets no limit, giving one frame per step.
std::size_t LV_DrawPlaybackMgr::CapturePaintFrames(std::size_t stepCount, std::int32_t totalFrameCount) {
  if (stepCount == 0) return 0;
  if (totalFrameCount == 0) return 1;
  if (totalFrameCount > 0 && static_cast<std::size_t>(totalFrameCount) < stepCount)
    return static_cast<std::size_t>(totalFrameCount);
  return stepCount;
}

// The frame counts from 1. Rounding up spreads the steps evenly: 10 steps over 4 frames give 3, 5,
// 8 and 10 painted so far. As there are never more frames than steps, each frame adds at least one
// step until all are painted, which lets the capture loop end.
std::size_t LV_DrawPlaybackMgr::StepsPaintedAfterFrame(std::size_t stepCount, std::int32_t totalFrameCount,
                                                       std::size_t frame) {
  const std::size_t frames = CapturePaintFrames(stepCount, totalFrameCount);
  if (frames == 0) return 0;
  // Every step whose index lies below frame * stride, stride = steps / frames, in exact integer arithmetic.
  const std::size_t upTo = (frame * stepCount + frames - 1) / frames;
  return std::min(upTo, stepCount);
}

std::int32_t LV_DrawPlaybackMgr::CalcTotalRecordFrameCount(const PictureSaveData& saveData,
                                                           std::int32_t maxFrameCount) {
  const auto steps = static_cast<std::int64_t>(saveData.record.steps.size());
  // The minimum is taken in 64 bits and cannot exceed maxFrameCount, so narrowing it loses
  // nothing: 200 steps with a maximum of 90 give 90.
  return static_cast<std::int32_t>(std::min<std::int64_t>(steps, maxFrameCount));
}

// ---- life cycle ----

void LV_DrawPlaybackMgr::OnInit() {
  // Registered first, because the next line creates its material from one of these programs.
  RegisterPaintPicturePrograms();
  m_PlaybackMat = engine::Material::Create(paint_programs::kPicPlaybackRenderer);
  StartRoutine(EndOfFrameLoop());
}

void LV_DrawPlaybackMgr::OnDestroy() {
  // A Normal replay's processed picture is ours: it goes with the replay, not with the process.
  BreakAndResetPlayback();
  m_PlaybackProcessor.Destroy();
  m_PlaybackMat.reset();
  m_PlaybackRenderTex.Destroy();
  m_PaintPlaybackFrameRenderer.Destroy();
  SceneSingleton<LV_DrawPlaybackMgr>::OnDestroy();
}

engine::Routine LV_DrawPlaybackMgr::EndOfFrameLoop() {
  for (;;) {
    co_yield engine::EndOfFrame{};
    // Runs even in frames without a redraw: the recorder writes a frame one frame after drawing
    // it, so the last one still needs a tick.
    m_PaintPlaybackFrameRenderer.Tick();
    if (m_FrameRenderFlag) {
      m_FrameRenderFlag = false;
      m_PaintPlaybackFrameRenderer.Render(m_PlaybackMat.get(), m_FrameArea);
      m_FrameArea.Clear();
    }
  }
}

void LV_DrawPlaybackMgr::LateUpdate() {
  // Without an upload nothing is drawn, and both m_RedrawAll and the changed area stay pending for
  // a later frame.
  if (!m_PlaybackProcessor.Tick()) return;
  LV_DrawPlaybackArea changed = m_PlaybackProcessor.TakeChangedArea();
  // A material change alters pixels that no step wrote, so the gathered area would be too small.
  if (m_RedrawAll) {
    changed.MarkAll();
    m_RedrawAll = false;
  }
  if (const engine::RenderTargetPtr& rt = m_PlaybackRenderTex.current(); rt && m_PlaybackMat) {
    rt->DiscardContents();
    engine::ActiveTargetScope restore;
    changed.Draw(rt, *m_PlaybackMat);
  }
  // The area is added, not assigned, so anything the end-of-frame loop has not yet consumed is
  // kept.
  if (m_IsRecordFrameEnable) {
    m_FrameRenderFlag = true;
    m_FrameArea.Add(changed);
  }
}

// ---- preparing ----

void LV_DrawPlaybackMgr::StartPreprocess(const std::string& picNameID, LV_ImageDataPtr imageData,
                                         LV_DrawPlaybackDef playbackType, std::function<void(bool ok)> onFinish) {
  // A finished replay counts as prepared too, so BreakAndResetPlayback has to come before the next
  // picture.
  if (m_State != State::None) {
    LOG_WARNING("PaintPlaybackMgr: StartPreprocess(): a replay is prepared already (" + m_PicNameID +
                "); reset it first");
    if (onFinish) onFinish(false);
    return;
  }
  m_PicNameID = picNameID;
  m_SrcImageData = std::move(imageData);
  m_PaintPlaybackType = playbackType;
  // The state is still None here, so another attempt needs no reset.
  if (m_PicNameID.empty() || !m_SrcImageData) {
    if (onFinish) onFinish(false);
    return;
  }
  m_State = State::ProcessTex;
  // This kind borrows the picture the paint manager has already processed and runs no task.
  // Without such a picture, OnProcessed receives null and reports false.
  if (playbackType == LV_DrawPlaybackDef::OnPaintFinish) {
    LV_DrawTextureDataPtr data;
    if (LV_DrawMgr* pc = LV_DrawMgr::InstanceNotAutoCreate()) {
      data = pc->GetCurrentPaintTextureData();
      if (data) pc->ResetPaintEarly();
    }
    OnProcessed(std::move(data), onFinish);
    return;
  }
  auto task = std::make_shared<LV_DrawImgHandleTask>(m_SrcImageData, m_PicNameID, LV_DrawSetting::roomGroupSortType);
  task->SetMakeGridCurrent(false);
  StartImgHandleTask(std::move(task), m_TexProcessTask, m_Session,
                     [this, onFinish](LV_DrawTextureDataPtr result) { OnProcessed(std::move(result), onFinish); });
}

void LV_DrawPlaybackMgr::OnProcessed(LV_DrawTextureDataPtr data, const std::function<void(bool)>& onFinish) {
  if (!data) {
    // Stays in ProcessTex until the next reset.
    if (onFinish) onFinish(false);
    return;
  }
  m_PaintTextureData = std::move(data);
  m_PlaybackProcessor.Create(m_PaintTextureData);
  m_PlaybackRenderTex.Prepare(m_PaintTextureData->width, m_PaintTextureData->height);
  // The processor has just made a new texture, so the material must be bound again before it is
  // drawn.
  m_IsInitPlaybackMaterialData = false;
  m_State = State::Ready;
  if (m_PaintPlaybackType == LV_DrawPlaybackDef::Normal) GameUtil::ClearMemory(false);
  // Comes last because the callback may call Play at once, which needs Ready and the textures made
  // above.
  if (onFinish) onFinish(true);
}

void LV_DrawPlaybackMgr::InitPlaybackMaterialDataIfNeed() {
  // With the material or the picture missing, the flag stays false and a later call tries again.
  if (m_IsInitPlaybackMaterialData || !m_PlaybackMat || !m_PaintTextureData) return;
  m_IsInitPlaybackMaterialData = true;
  m_RedrawAll = true;
  engine::Material& mat = *m_PlaybackMat;
  const LV_DrawTextureData& data = *m_PaintTextureData;
  mat.SetTexture(kColorTex, m_PlaybackProcessor.GetPaintTexture());
  mat.SetTexture(kLineTex, data.lineTexture);
  mat.SetTexture(kOriginalColorTex, data.originalColorTex);
  // Keywords stay on the material from one picture to the next, so each branch turns the other two
  // modes off. A custom line colour wins when the line art's own colours are requested as well.
  if (data.useCustomLineColor) {
    mat.DisableKeyword(kModeNone);
    mat.DisableKeyword(kModeOriginal);
    mat.EnableKeyword(kModeCustom);
    mat.SetColor(kLineColor, data.customLineColor);
  } else {
    mat.DisableKeyword(kModeCustom);
    if (data.useOriginalLineTexColors) {
      mat.DisableKeyword(kModeNone);
      mat.EnableKeyword(kModeOriginal);
    } else {
      mat.DisableKeyword(kModeOriginal);
      mat.EnableKeyword(kModeNone);
    }
  }
  // Same condition as the mask choice in LV_DrawPlaybackHandle::Create; the two must change
  // together, or the material would read a mask as colours or colours as a mask.
  if (data.useOriginalPicColors && data.originalColorTex) mat.EnableKeyword(kUseOriginalPicColor);
  else mat.DisableKeyword(kUseOriginalPicColor);
}

// ---- playing ----

void LV_DrawPlaybackMgr::ReportRecordingRefused() {
  if (!m_IsRecordFrameEnable) return;
  const LV_DrawPlaybackDataPtr data = m_PaintPlaybackFrameRenderer.recordContextData;
  if (data && data->onAllFinish) data->onAllFinish(0);
}

void LV_DrawPlaybackMgr::Play(std::function<void()> onFinish) {
  if (m_State != State::Ready) {
    if (onFinish) onFinish();
    return;
  }
  InitPlaybackMaterialDataIfNeed();
  std::optional<PictureSaveData> saveData = FileHelper::LoadPicSaveData(m_PicNameID);
  // Steps refer to rooms by id, so a record that does not fit this picture is treated like a
  // missing one.
  if (saveData && m_PaintTextureData) {
    if (const std::string mismatch = SavedRecordMismatch(*saveData, m_PicNameID, *m_PaintTextureData);
        !mismatch.empty()) {
      LOG_WARNING("LV_DrawPlaybackMgr: Play(): the saved record of " + m_PicNameID + " is not replayed: " + mismatch);
      saveData.reset();
    }
  }
  if (!saveData || !m_PaintTextureData) {
    LOG_WARNING("找不到回放数据! picNameID = " + m_PicNameID);
    // Set before the callback, which may query the state or reset the replay.
    m_State = State::FinishPlaying;
    if (onFinish) onFinish();
    ReportRecordingRefused();
    return;
  }
  m_State = State::Playing;
  const bool record = m_IsRecordFrameEnable && m_PaintPlaybackFrameRenderer.recordContextData;
  if (record) {
    // Must precede the routine, which reads totalFrameCount to divide the steps among the frames.
    m_PaintPlaybackFrameRenderer.totalFrameCount =
        CalcTotalRecordFrameCount(*saveData, m_PaintPlaybackFrameRenderer.recordContextData->maxFrameCount);
    m_PaintPlaybackFrameRenderer.Begin();
  }
  DropRoutine();
  // The record moves into the routine's own parameter, because the routine goes on reading its
  // steps after Play has returned.
  m_PlaybackCoroutine = CoroutineCtr::CreateCoroutine(record ? _PlaybackWithRecordFrame(std::move(*saveData))
                                                             : _Playback(std::move(*saveData)));
  if (!m_PlaybackCoroutine) return;
  // Attached before Start, so even a routine that ends immediately is reported.
  m_PlaybackCoroutine->onFinished.Add([this, onFinish] { OnRoutineEnd(onFinish); });
  m_PlaybackCoroutine->Start();
}

void LV_DrawPlaybackMgr::OnRoutineEnd(const std::function<void()>& onFinish) {
  // Only Playing moves on, so the None set by a reset is not overwritten.
  if (m_State == State::Playing) m_State = State::FinishPlaying;
  if (onFinish) onFinish();
  // The callback may have reset the replay; the recorder then stays quiet.
  if (m_IsRecordFrameEnable) m_PaintPlaybackFrameRenderer.End(true);
}

void LV_DrawPlaybackMgr::PlayToEnd() {
  if (m_State == State::Playing && m_PlaybackCoroutine && m_PlaybackCoroutine->isRunning())
    m_PlaybackCoroutine->ExecuteToEnd(true);
}

engine::Routine LV_DrawPlaybackMgr::_Playback(PictureSaveData saveData) {
  co_yield engine::EndOfFrame{};
  const auto& steps = saveData.record.steps;
  const double pause = StepPauseSeconds(steps.size());
  for (const StepInfo& step : steps) {
    // The wait comes before the step, so the unpainted picture is visible first.
    if (pause > 0) co_yield engine::WaitSeconds{pause};
    else co_yield engine::NextFrame{};
    PaintRoom(step.roomID);
  }
}

engine::Routine LV_DrawPlaybackMgr::_PlaybackWithRecordFrame(PictureSaveData saveData) {
  co_yield engine::EndOfFrame{};
  const auto& steps = saveData.record.steps;
  const std::size_t n = steps.size();
  const std::int32_t total = m_PaintPlaybackFrameRenderer.totalFrameCount;
  std::size_t i = 0, frame = 0;
  co_yield engine::NextFrame{};
  while (i < n) {
    const std::size_t upTo = StepsPaintedAfterFrame(n, total, ++frame);
    while (i < upTo) PaintRoom(steps[i++].roomID);
    // One batch per frame: LateUpdate draws all its rooms together and the recorder captures them
    // as a single image.
    co_yield engine::NextFrame{};
  }
}

void LV_DrawPlaybackMgr::PaintRoom(std::int32_t roomID) {
  if (!m_PaintTextureData) return;
  // A step with an unknown room paints nothing but still uses its pause or its share of a frame.
  if (RoomPtr room = m_PaintTextureData->GetRoom(roomID)) m_PlaybackProcessor.PaintRoom(*room);
}

// ---- reset ----

void LV_DrawPlaybackMgr::DropRoutine() {
  if (!m_PlaybackCoroutine) return;
  m_PlaybackCoroutine->Stop(false);
  m_PlaybackCoroutine->Dispose();
  m_PlaybackCoroutine.reset();
}

void LV_DrawPlaybackMgr::BreakAndResetPlayback() {
  if (m_State == State::None) return;
  // Separates this replay from the next: the image task is started with this number, so its result
  // belongs to the old session.
  ++m_Session;
  DropRoutine();
  if (m_TexProcessTask) {
    // The task may still be working after ForceStop, so it is handed over for disposal on
    // completion instead of being destroyed here.
    LV_DrawImgHandleTaskPtr task = std::move(m_TexProcessTask);
    task->ForceStop();
    TaskExtension::DisposeOnComplete(task);
  }
  ResetData();
  m_State = State::None;
  if (m_IsRecordFrameEnable) {
    DisableFrameRenderer();
    m_PaintPlaybackFrameRenderer.ResetState();
  }
  // A redraw requested before the reset would otherwise be rendered at the end of this frame from
  // a material whose textures are gone.
  m_FrameRenderFlag = false;
  m_FrameArea.Clear();
}

void LV_DrawPlaybackMgr::ResetData() {
  // Ownership depends on the kind: a borrowed picture is only let go, while one processed for this
  // replay is disposed of here. m_PaintPlaybackType must therefore still hold the kind the picture
  // was prepared with.
  if (m_PaintPlaybackType == LV_DrawPlaybackDef::OnPaintFinish) {
    m_PaintTextureData.reset();  // still the paint manager's
  } else {
    if (m_PaintTextureData) m_PaintTextureData->Dispose();
    m_PaintTextureData.reset();
    GameUtil::ClearMemory(false);
  }
  // The material outlives the picture, so its texture slots are emptied. The line colour returns
  // to opaque black, which also undoes HideLineImediately.
  if (m_PlaybackMat) {
    m_PlaybackMat->SetTexture(kColorTex, nullptr);
    m_PlaybackMat->SetTexture(kLineTex, nullptr);
    m_PlaybackMat->SetTexture(kOriginalColorTex, nullptr);
    m_PlaybackMat->SetColor(kLineColor, kBlack);
  }
  m_PlaybackProcessor.Reset();
  m_PicNameID.clear();
  m_SrcImageData.reset();
  m_IsInitPlaybackMaterialData = false;
}

// ---- queries and capture switches ----

engine::RenderTargetPtr LV_DrawPlaybackMgr::GetPlaybackTexture() {
  // Lets a screen fetch the texture before Play with the material already bound; in other states
  // the material is left alone.
  if (m_State == State::Ready) InitPlaybackMaterialDataIfNeed();
  return m_PlaybackRenderTex.current();
}

void LV_DrawPlaybackMgr::EnableFrameRenderer(LV_DrawPlaybackDataPtr recordContextData) {
  // Null changes neither the switch nor the parameters set earlier.
  if (!recordContextData) return;
  m_IsRecordFrameEnable = true;
  m_PaintPlaybackFrameRenderer.recordContextData = std::move(recordContextData);
}

void LV_DrawPlaybackMgr::HideLineImediately() {
  if (!m_PlaybackMat) return;
  engine::Color c = m_PlaybackMat->GetColor(kLineColor);
  c.a = 0;
  m_PlaybackMat->SetColor(kLineColor, c);
  // No pixel was written, so the full redraw has to be requested; it happens in the next
  // LateUpdate that uploads something.
  m_RedrawAll = true;
}
