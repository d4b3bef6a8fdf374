#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/routine.h"
#include "engine/render/material.h"
#include "framework/CoroutineInfo.h"
#include "framework/SceneSingleton.h"
#include "paint/processing/LV_DrawImgHandleTask.h"
#include "paint/replay/LV_DrawPlaybackData.h"
#include "paint/replay/LV_DrawPlaybackDef.h"
#include "paint/replay/LV_DrawPlaybackFR.h"
#include "paint/replay/LV_DrawPlaybackHandle.h"
#include "paint/replay/LV_DrawPlaybackRT.h"
#include "paint/model/LV_DrawTextureData.h"
#include "storage/LV_ImageData.h"
#include "storage/PictureSaveData.h"

// The replay: rebuilds a picture, starts from the unpainted state and paints its saved steps again into an
// off-screen render target that the screens show; optionally every replay frame is captured for a share video
// (LV_DrawPlaybackFR). Screens go through LV_DrawPlaybackHelper. Main thread; the processing of a Normal replay runs
// on the picture-processing worker, on a grid of its own, so a replay never takes over the grid of a painting.
//
// Life cycle: None -> StartPreprocess -> ProcessTex -> (processed) Ready -> Play -> Playing -> FinishPlaying;
// BreakAndResetPlayback goes back to None from anywhere. A call that is refused (wrong state, no picture, nothing to
// replay) still calls its completion, so a waiting screen is never left hanging.
//
// Frames: the routine paints rooms; the late pass uploads the changed texture and redraws the target; at the end
// of every frame the recorder writes the frame drawn one frame earlier, then draws this frame's.
class LV_DrawPlaybackMgr : public SceneSingleton<LV_DrawPlaybackMgr> {
 public:
  enum class State { None = 0, ProcessTex = 1, Ready = 2, Playing = 3, FinishPlaying = 4 };

  // Pause between steps without capture: 0.1 s up to 30 steps, 0.05 s up to 60, one frame (0) beyond.
  static double StepPauseSeconds(std::size_t stepCount);
  // With capture, how many steps frame k (1-based) of `frames` paints in all: exactly one group of steps a frame,
  // the steps spread evenly (250 steps over 100 frames: 3, 2, 3, 2, ...).
  static std::size_t StepsPaintedAfterFrame(std::size_t stepCount, std::int32_t totalFrameCount, std::size_t frame);
  // Frames a captured replay paints in: min(steps, total); one when the total is 0 (everything at once).
  static std::size_t CapturePaintFrames(std::size_t stepCount, std::int32_t totalFrameCount);
  static std::int32_t CalcTotalRecordFrameCount(const PictureSaveData& saveData, std::int32_t maxFrameCount);

  bool ShouldAutoMarkDontDestroyOnLoad() const override { return false; }

  void StartPreprocess(const std::string& picNameID, LV_ImageDataPtr imageData, LV_DrawPlaybackDef playbackType,
                       std::function<void(bool ok)> onFinish);
  void Play(std::function<void()> onFinish);
  void PlayToEnd();
  void BreakAndResetPlayback();
  // The render target; in Ready the material inputs are set first.
  engine::RenderTargetPtr GetPlaybackTexture();
  void PaintRoom(std::int32_t roomID);

  void EnableFrameRenderer(LV_DrawPlaybackDataPtr recordContextData);
  void DisableFrameRenderer() { m_IsRecordFrameEnable = false; }
  void BeginRecordVideoFrame() { m_PaintPlaybackFrameRenderer.Begin(); }
  void EndRecordVideoFrame(bool isFinishCall) { m_PaintPlaybackFrameRenderer.End(isFinishCall); }
  void HideLineImediately();
  void HideLine(std::function<void()> /*complete*/) {}
  bool AllowPlay() const { return true; }

  State CurrentState() const { return m_State; }
  const std::string& CurrentPicNameID() const { return m_PicNameID; }
  LV_DrawPlaybackDef playbackType() const { return m_PaintPlaybackType; }
  bool isRecordFrameEnabled() const { return m_IsRecordFrameEnable; }
  const LV_DrawPlaybackHandle& processor() const { return m_PlaybackProcessor; }
  const LV_DrawPlaybackFR& frameRenderer() const { return m_PaintPlaybackFrameRenderer; }
  const LV_DrawTextureDataPtr& paintTextureData() const { return m_PaintTextureData; }
  engine::Material* playbackMaterial() const { return m_PlaybackMat.get(); }

 protected:
  void OnInit() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void OnProcessed(LV_DrawTextureDataPtr data, const std::function<void(bool)>& onFinish);
  void InitPlaybackMaterialDataIfNeed();
  void ResetData();
  void DropRoutine();
  void OnRoutineEnd(const std::function<void()>& onFinish);
  // A recording that cannot start still reports its end (no frames).
  void ReportRecordingRefused();
  engine::Routine EndOfFrameLoop();
  engine::Routine _Playback(PictureSaveData saveData);
  engine::Routine _PlaybackWithRecordFrame(PictureSaveData saveData);

  engine::MaterialPtr m_PlaybackMat;
  LV_ImageDataPtr m_SrcImageData;
  std::string m_PicNameID;
  LV_DrawPlaybackDef m_PaintPlaybackType = LV_DrawPlaybackDef::Normal;
  LV_DrawPlaybackHandle m_PlaybackProcessor;
  LV_DrawTextureDataPtr m_PaintTextureData;
  bool m_IsInitPlaybackMaterialData = false;
  LV_DrawImgHandleTaskPtr m_TexProcessTask;
  std::shared_ptr<CoroutineInfo> m_PlaybackCoroutine;
  LV_DrawPlaybackRT m_PlaybackRenderTex;
  LV_DrawPlaybackFR m_PaintPlaybackFrameRenderer;
  bool m_FrameRenderFlag = false;
  // What the replay changed since the recorder last drew a frame.
  LV_DrawPlaybackArea m_FrameArea;
  // The material's inputs changed: the next redraw covers the whole target.
  bool m_RedrawAll = true;
  bool m_IsRecordFrameEnable = false;
  State m_State = State::None;
  std::uint64_t m_Session = 0;  // bumps on every reset: a late processing result is nobody's
};
