#pragma once

#include <string>

#include "engine/canvas/image.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/handle.h"
#include "ui/LV_AWindow.h"

// A waiting window for a picture or video share (no flow opens it; --open-window shows it). It shares the picture
// ("from" "SharePicture") or the video ("ShareRecord") of "picName" and hides when the share answers; the close
// button shows after kCloseButtonSeconds (scaled time) unless the share ended first. A share that answers after
// the window was closed changes nothing. Main thread.
class Panel_SharePicLoading : public LV_AWindow {
 public:
  static constexpr const char* kKeyFrom = "from";
  static constexpr const char* kFromPicture = "SharePicture";
  static constexpr const char* kFromRecord = "ShareRecord";
  static constexpr float kCloseButtonSeconds = 10.f;

  static void RegisterWindowClass();

  engine::Handle<engine::Image> loadingImg;
  engine::Handle<engine::Button> closeBtn;
  engine::Handle<engine::Text> noticeText;

  const std::string& picName() const { return m_picName; }

 protected:
  void OnInitProperty(UIWindowProperty& property) override;
  void OnBeforeShow(const LV_WindowParamPtr& showData) override;
  void OnAfterShow(const LV_WindowParamPtr& showData) override;
  void OnAfterHide(const LV_WindowParamPtr& hideData) override;
  void OnClickButton(engine::SceneObject* button) override;
  void OnAndroidBackDown() override {}

 private:
  bool Current(int serial) const { return serial == m_showSerial && IsShown(); }
  void SharePicture(int serial);
  void ShareRecord(int serial);

  std::string m_picName;
  int m_showSerial = 0;
  bool m_shareEnded = false;
};
