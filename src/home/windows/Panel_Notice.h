#pragma once

#include <string>

#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/core/handle.h"
#include "home/windows/NoticeBubble.h"
#include "ui/LV_AWindow.h"
#include "ui/shared/NoticeWindows.h"

// The toast: a bubble with one line of localised text over every screen, without a mask and without becoming the
// top window (the back key still reaches the window under it). Shown once, then kept shown.
class Panel_Notice : public LV_AWindow, public INoticeWindow {
 public:
  static constexpr float kMinWidth = 311.f;
  static constexpr float kTextPadding = 40.f;

  engine::Handle<engine::RectTransform> rect_notice;
  engine::Handle<engine::Text> lb_notice;

  void __ShowNotice(const std::string& text, bool isStartCoroutine, float time) override;
  void __CalNoticeWidth();
  void __HideNotice();
  void __CloseNoticCoroutine() { m_coroutine_notice.Stop(); }
  bool isBubbleShown() const;

 protected:
  void OnInitProperty(UIWindowProperty& property) override;
  void OnInit() override;

 private:
  NoticeBubble m_coroutine_notice;
};
