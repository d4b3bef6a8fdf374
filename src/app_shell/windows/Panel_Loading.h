#pragma once

#include <memory>
#include <string>

#include "app_shell/windows/LoadingProgressStep.h"
#include "app_shell/windows/LoadingCtr.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "framework/hubs/GameResponseArgs.h"
#include "framework/hubs/UIBridgeArgs.h"
#include "ui/LV_AWindow.h"

// The picture loading window: a bar over one picture's load (at most 90 for the download, 100 once the paint-init
// result and the picture's skeletal animation are ready), a back button when the network is slow, then the paint
// screen. Opened with "picName"; the object stays and serves every later picture.
class Panel_Loading : public LV_AWindow {
 public:
  static constexpr float kDownloadShare = 0.9f;
  static constexpr double kBackButtonDelaySeconds = 5.0;
  static constexpr double kTipAfterBackSeconds = 3.0;

  engine::Handle<LoadingCtr> m_loadingCtr;
  engine::Handle<engine::Button> btn_back;
  engine::Handle<engine::Text> lb_networkTip;
  engine::Handle<engine::Text> lb_percent;

  // Replaces the base's per-frame step.
  void Update() override;

  float currentProgress() const { return m_currentProgress; }
  float targetProgress() const { return m_tragetProgress; }
  bool isNetworkSlow() const { return m_isNetworkSlow; }
  const std::string& picName() const { return m_picName; }

 protected:
  void OnInitProperty(UIWindowProperty& property) override;
  void OnInitEnd() override;
  void OnBeforeShow(const LV_WindowParamPtr& showData) override;
  void OnAfterHide(const LV_WindowParamPtr& hideData) override;
  void OnAndroidBackDown() override;
  void OnClickButton(engine::SceneObject* button) override;
  void OnDestroyWindow() override;

 private:
  void __RegisterEvent();
  void __RemoveEvent();
  void __SetPercentText(float percent);
  void __OnImageDataLoadProgress(ImageDataLoadProgressArgs args);
  void __OnPaintInitProcess(std::shared_ptr<PaintInitProcessArgs> args);
  void __OnPaintInitFinish(std::shared_ptr<PaintInitFinishArgs> args);
  void __OnBackBtnClick();
  void __SendLoadFinishMsg();
  void __Exit(LoadingViewExitArgs::ExitReason exitReason);
  void __Exit();
  void StopNetworkSlowTip();
  engine::Routine ShowNetworkSlowTip();
  void SetShown(engine::Component* part, bool shown);
  bool IsPreparing() const;

  float m_currentProgress = 0.f;
  float m_tragetProgress = 0.f;
  float m_progressSpeed = loading_progress::kPointsPerSecond;
  bool m_isProgressStart = false;
  bool m_isPicDataInitFinish = false;
  bool m_isNetworkSlow = false;
  bool m_isProcessing = false;  // the picture's data is being prepared: leaving now would strand it
  bool m_hasLeft = false;       // this show has already ended (finished, failed or left)
  bool m_isSubscribed = false;
  bool m_isTipPending = false;
  int m_showSerial = 0;  // a callback of an earlier show finds another number and is dropped
  std::string m_picName;
  engine::RoutineHandle m_tipRoutine;
  std::shared_ptr<PaintInitFinishArgs> m_paintInitFinishArgs;
};
