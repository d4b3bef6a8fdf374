#pragma once

#include <functional>

#include "app_shell/windows/LoadingProgressStep.h"
#include "app_shell/windows/LoadingCtr.h"
#include "engine/canvas/selectable.h"
#include "engine/core/handle.h"
#include "ui/LV_AWindow.h"

// The picture-room loading window: its bar runs to 90 on its own while the room scene loads or unloads, to 100 once
// the room manager reports the scene work done (OnPercent2Full), and then the window hides and runs the room
// manager's continuation (OnLoadingHided). A scene that never reports ends the wait after kSceneTimeoutSeconds.
class Panel_CommonLoading : public LV_AWindow {
 public:
  static constexpr float kOwnTarget = 90.f;
  static constexpr double kSceneTimeoutSeconds = 30.0;

  // Set by the window at each show; the room manager calls it when the scene work is done.
  static inline std::function<void()> OnPercent2Full;
  // Set by the room manager before it opens the window; run once, right after the window hid, then cleared.
  static inline std::function<void()> OnLoadingHided;

  engine::Handle<LoadingCtr> m_loadingCtr;
  engine::Handle<engine::Button> btn_back;

  // Replaces the base's per-frame step.
  void Update() override;

  float currentProgress() const { return m_currentProgress; }
  float targetProgress() const { return m_tragetProgress; }

 protected:
  void OnInitProperty(UIWindowProperty& property) override;
  void OnInitEnd() override;
  void OnBeforeShow(const LV_WindowParamPtr& showData) override;
  void OnAfterHide(const LV_WindowParamPtr& hideData) override;
  void OnAndroidBackDown() override {}
  void OnClickButton(engine::SceneObject* button) override;
  void OnDestroyWindow() override;

 private:
  void __RegisterEvent();
  void __RemoveEvent();
  void __SetPercentText(float percent);
  void __Exit();
  void _OnLoadedEnd();
  void __OnBackBtnClick() {}

  float m_currentProgress = 0.f;
  float m_tragetProgress = 0.f;
  float m_progressSpeed = loading_progress::kPointsPerSecond;
  bool m_isProgressStart = true;
  bool m_isPicDataInitFinish = false;
  bool m_hasLeft = false;
  double m_waited = 0.0;  // scaled seconds since the show without the scene's report
  int m_showSerial = 0;
};
