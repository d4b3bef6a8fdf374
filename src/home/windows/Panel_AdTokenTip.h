#pragma once

#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/core/handle.h"
#include "home/windows/NoticeBubble.h"
#include "ui/LV_AWindow.h"
#include "ui/shared/NoticeWindows.h"

// The bubble that shows the remaining ad tokens when a token paid for a video. Like the toast it takes no taps
// and never becomes the top window.
class Panel_AdTokenTip : public LV_AWindow, public IAdTokenTipWindow {
 public:
  engine::Handle<engine::RectTransform> rect_notice;
  engine::Handle<engine::Text> adTokenText;

  void __ShowNotice(bool isStartCoroutine, float time) override;
  void __HideNotice();
  void __CloseNoticCoroutine() { m_coroutine_notice.Stop(); }
  bool isBubbleShown() const;

 protected:
  void OnInitProperty(UIWindowProperty& property) override;
  void OnInit() override;

 private:
  NoticeBubble m_coroutine_notice;
};
