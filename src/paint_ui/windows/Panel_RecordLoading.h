#pragma once

#include <string>

#include "engine/canvas/image.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "ui/LV_AWindow.h"

// The progress window of a video share: it records the replay's frames (0 to 50 %), has the host build the video
// (50 to 100 %), then shares it and hides. The close button shows when the build failed (the progress stays where
// it was: a failure never shows 100 %) or when the progress has not moved for two stall checks. Once the window is
// closed, what the recording or the build answers late changes nothing and shares nothing. Main thread.
class Panel_RecordLoading : public LV_AWindow {
 public:
  static constexpr float kRecordShare = 50.f;
  static constexpr float kProgressSpeed = 75.f;
  static constexpr float kNotResponseTime = 8.f;
  static constexpr float kShareDelay = 0.05f;

  static void RegisterWindowClass();

  engine::Handle<engine::Text> progressText;
  engine::Handle<engine::SceneObject> recordRoot;
  engine::Handle<engine::Image> loadingImg;
  engine::Handle<engine::Button> closeBtn;

  // Replaces the base's per-frame step.
  void Update() override;

  // The recording's share done (frames written / frames): the target moves within 0..50.
  void SetProgressValue1(float fraction);
  // The recording is over: the host builds the video.
  void ProgressFinsh();
  // The host's build progress, a fraction: the target moves within 50..100.
  void CreateVideoProgressCallback(float progress);
  void IsCreateVideoSucess(bool success);
  void SetAnimationState() {}
  void StarRecording() {}
  void SetProgressValue() {}

  float currentProgress() const { return m_currentProgress; }
  float targetProgress() const { return m_tragetProgress; }
  bool progressRunning() const { return m_progressStart; }
  const std::string& picName() const { return m_picName; }

 protected:
  void OnInitProperty(UIWindowProperty& property) override;
  void OnBeforeShow(const LV_WindowParamPtr& showData) override;
  void OnAfterShow(const LV_WindowParamPtr& showData) override;
  void OnAfterHide(const LV_WindowParamPtr& hideData) override;
  void OnClickButton(engine::SceneObject* button) override;
  void OnAndroidBackDown() override {}

 private:
  void StartRecording(int serial);
  void ShareRecord();
  void ShowCloseButton();
  void SetProgressText();
  bool Current(int serial) const { return serial == m_showSerial && IsShown(); }

  float m_currentProgress = 0.f;
  float m_tragetProgress = 0.f;
  float m_progressSpeed = kProgressSpeed;
  bool m_progressStart = false;
  double lastChangeTime = 0;
  float lastChangeTiemValue = 0.f;  // kept between visits, as the stall check notes it
  float notResponseTime = kNotResponseTime;
  std::string m_picName;
  int m_showSerial = 0;
};
