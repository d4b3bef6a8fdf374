#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app_shell/windows/LoadingProgressStep.h"
#include "engine/canvas/text.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "framework/hubs/GameResponseArgs.h"
#include "ui/LV_AWindow.h"

// The earlier start-up window (a percentage label, no bar), which Panel_PreLoading_New replaced; no flow opens it.
// It covers the start-up data load, resumes the unfinished picture when the remote resume switch allows it, and
// ends on the main window or hands the resumed picture to the paint screen.
class Panel_PreLoading : public LV_AWindow {
 public:
  static constexpr double kNetworkTipDelaySeconds = 5.0;
  static constexpr float kLabelTweenSeconds = 0.3f;

  engine::Handle<engine::Text> loadingText;
  engine::Handle<engine::Text> petcentText;

  // Replaces the base's per-frame step.
  void Update() override;

  float currentProgress() const { return m_currentProgress; }
  float firstProgress() const { return firstProgress_; }

  // Tweens the label from `percent` to 100 over `time`, then logs that the game may be entered (no caller).
  void PlayPercentTween(float percent, float time);
  // Maps a 0..1 progress on the first stretch (no caller).
  float ReMapPercent(float progress) const { return progress * firstProgress_; }

 protected:
  void OnInitProperty(UIWindowProperty& property) override;
  void OnInit() override;
  void OnBeforeShow(const LV_WindowParamPtr& showData) override;
  void OnShow(const LV_WindowParamPtr& showData) override;
  void OnAfterShow(const LV_WindowParamPtr&) override {}
  void OnDestroyWindow() override;

 private:
  void OnDataInitFinish(std::shared_ptr<DataInitFinishArgs> args);
  void OnInitDataLoadProgress(InitDataLoadProgressArgs args);
  void OnImageDataLoadProgress(ImageDataLoadProgressArgs args);
  void OnPaintInitProcess(std::shared_ptr<PaintInitProcessArgs> args);
  void OnPaintInitFinish(std::shared_ptr<PaintInitFinishArgs> args);
  void SetPercentLabel(float percent);
  void StartLabelTween(float from, float to, float seconds, std::function<void()> onDone);
  void StepLabelTween();
  void EnterMainAndLeave();
  void HandOverResumedPicture();
  void Leave();
  engine::Routine ShowNetworkSlowTip();

  float m_currentProgress = 0.f;
  float m_tragetProgress = 0.f;
  float m_progressSpeed = loading_progress::kPointsPerSecond;
  bool m_progressStart = true;
  bool m_isDataInitFinish = false;
  bool isCanRecovery = false;
  std::string recoveryPicName;
  float firstProgress_ = 100.f;
  std::shared_ptr<PaintInitFinishArgs> _paintInitFinishArgs;
  bool m_isPicDataInitFinish = false;
  bool isfirst = true;            // the recovery is still to be asked for
  bool isfirst1 = true;           // the resumed picture is still to be handed over
  bool isFirstFaild = false;      // a failed resume has run its label to 100
  bool isFirstFaildEnter = true;  // the main window is still to be opened after a failure
  bool m_isLeaving = false;
  bool m_isSubscribed = false;
  engine::RoutineHandle m_tipRoutine;
  // The label's short run to 100 (the last step of a resume, or a failure).
  struct LabelTween {
    bool running = false;
    float from = 0.f, to = 0.f, seconds = 0.f, elapsed = 0.f;
    std::function<void()> onDone;
  } m_labelTween;
};
