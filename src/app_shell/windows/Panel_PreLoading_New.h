#pragma once

#include <memory>
#include <string>

#include "app_shell/windows/LoadingCtr.h"
#include "engine/canvas/text.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "framework/hubs/GameResponseArgs.h"
#include "ui/LV_AWindow.h"

// The start-up window: a bar over the start-up data load that opens the main window when the bar is full and the
// data is loaded. With the remote resume switch on and a picture left unfinished at the last quit, the bar's first
// stretch ends at 70, the picture is re-entered behind it (70..90 for its load, 100 when it is ready) and handed
// to the paint screen. The window destroys itself when it leaves; a fresh one serves every start.
class Panel_PreLoading_New : public LV_AWindow {
 public:
  static constexpr float kFirstTarget = 30.f;
  static constexpr float kResumeDataMax = 70.f;
  static constexpr float kPictureLoadSpan = 20.f;
  static constexpr double kNetworkTipDelaySeconds = 5.0;

  engine::Handle<LoadingCtr> m_loadingCtr;
  engine::Handle<engine::Text> lb_percent;
  engine::Handle<engine::Text> lb_networkTip;

  // Replaces the base's per-frame step (its OnUpdate hook does not run for this window).
  void Update() override;

  float progress() const { return m_progress; }
  float targetProgress() const { return m_targetProgress; }
  float maxTargetProgress() const { return m_maxTargetProgress; }
  bool isResume() const { return m_isResume; }

 protected:
  void OnInitProperty(UIWindowProperty& property) override;
  void OnInitEnd() override;
  void OnBeforeShow(const LV_WindowParamPtr& showData) override;
  void OnAfterShow(const LV_WindowParamPtr& showData) override;
  void OnDestroyWindow() override;

 private:
  void __SetPercent(float percent);
  void __SetPercent(int percent);
  void __CheckIsResumeGame();
  void __RegisterEvent();
  void __RemoveEvent();
  void __SendResumePaintMsg();
  void __EnterMainView();
  void __EnterPaintView();
  void __StartLoadPaintImage();
  void __OnDataInitFinish(std::shared_ptr<DataInitFinishArgs> args);
  void __OnInitDataLoadProgress(InitDataLoadProgressArgs args);
  void __OnImageDataLoadProgress(ImageDataLoadProgressArgs args);
  void __OnPaintInitProcess(std::shared_ptr<PaintInitProcessArgs> args);
  void __OnPaintInitFinish(std::shared_ptr<PaintInitFinishArgs> args);
  void StartNetworkTip();
  void StopNetworkTip();
  engine::Routine ShowNetworkSlowTip();
  void Leave();

  bool m_isResume = false;
  bool m_isFinishInitData = false;
  bool m_isFinishInitPaint = false;
  bool m_isStartProgress = false;
  bool m_isFinishProgress = false;
  bool m_isRecoveryRequested = false;  // the recovery is asked for once per window
  bool m_isLeaving = false;
  bool m_isSubscribed = false;
  float m_progress = 0.f;
  float m_targetProgress = 0.f;
  float m_maxTargetProgress = 0.f;
  std::string m_picName;
  std::shared_ptr<const IPaintRuntimeData> m_runtimeData;
  engine::RoutineHandle m_tipRoutine;
};
