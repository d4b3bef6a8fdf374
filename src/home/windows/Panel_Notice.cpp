/*
 * Shows a short localised message in a bubble sized to its text. __ShowNotice sets the label,
 * activates the bubble, fits its width and then, if asked, starts the timer that hides it; OnInit
 * begins with the bubble hidden.
 */
#include "home/windows/Panel_Notice.h"

#include <algorithm>

#include "content/catalogue/DataHelper.h"
#include "engine/core/scene_object.h"

void Panel_Notice::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Popup2;
  property.bgMaskMode = UIWindowBgMaskMode::None;
  property.allowBecomeTopWindow = false;
}

void Panel_Notice::OnInit() { __HideNotice(); }

void Panel_Notice::__ShowNotice(const std::string& text, bool isStartCoroutine, float time) {
  // An empty text changes nothing: a bubble on screen keeps its message and its timer.
  if (text.empty()) return;
  if (engine::Text* label = lb_notice.Get()) label->set_text(DataHelper::GetLocalizationText(text));
  if (engine::RectTransform* bubble = rect_notice.Get()) bubble->sceneObject()->SetActive(true);
  // Must follow set_text, since the width is measured from the label's current text.
  __CalNoticeWidth();
  if (isStartCoroutine) {
    __CloseNoticCoroutine();
    m_coroutine_notice.RestartTimer(*this, rect_notice, time);
  }
}

void Panel_Notice::__CalNoticeWidth() {
  engine::RectTransform* bubble = rect_notice.Get();
  engine::Text* label = lb_notice.Get();
  if (!bubble || !label) return;
  // The padding is added before the minimum applies: a text 200 wide gives 311, one 300 wide gives
  // 340.
  const float width = std::max(kMinWidth, label->preferred_width() + kTextPadding);
  bubble->set_size_with_current_anchors(engine::Axis::Horizontal, width);
}

void Panel_Notice::__HideNotice() {
  if (engine::RectTransform* bubble = rect_notice.Get()) bubble->sceneObject()->SetActive(false);
}

bool Panel_Notice::isBubbleShown() const {
  const engine::RectTransform* bubble = rect_notice.Get();
  return bubble && bubble->sceneObject()->ActiveInHierarchy();
}
