#pragma once

#include "engine/canvas/image.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/handle.h"
#include "ui/LV_AWindow.h"

// The remove-watermark popup: watch a video to remove the current picture's watermark, with a tick that skips this
// popup next time. The first popup ever shown starts ticked.
class Panel_RemoveMark : public LV_AWindow {
 public:
  static void Register();

  engine::Handle<engine::Image> remindImg;
  engine::Handle<engine::Button> remindBtn;
  engine::Handle<engine::Button> closeBtn;
  engine::Handle<engine::Button> watchVideoBtn;
  engine::Handle<engine::Text> watchVideoText;

  bool IsHideWatchAdRemoveMark = false;
  bool isHaveAd = false;

  void watchVideoClick();
  void RemindClick();
  void CloseWindow() { Hide(); }
  void OnVideoChanged(bool isCanWatch);

 protected:
  void OnInitProperty(UIWindowProperty& property) override;
  void OnInit() override;
  void OnBeforeShow(const LV_WindowParamPtr& showData) override;
  void OnAndroidBackDown() override { CloseWindow(); }
  void OnDestroyWindow() override;

 private:
  void ShowTick(bool ticked);
  bool m_videoListening = false;
};
