/*
 * Shows the ad token count in a bubble and can hide it again after a delay. The bubble starts
 * hidden in OnInit; __ShowNotice fills the label, activates the bubble and, if asked, hands it to
 * the NoticeBubble timer.
 */
#include "home/windows/Panel_AdTokenTip.h"

#include <string>

#include "content/catalogue/DataHelper.h"
#include "engine/core/scene_object.h"

void Panel_AdTokenTip::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Top3;
  property.bgMaskMode = UIWindowBgMaskMode::None;
  property.allowBecomeTopWindow = false;
}

void Panel_AdTokenTip::OnInit() { __HideNotice(); }

// The count is read anew on each call. With isStartCoroutine false the timer is left alone, so one
// already running still hides the bubble at its time.
void Panel_AdTokenTip::__ShowNotice(bool isStartCoroutine, float time) {
  if (engine::Text* label = adTokenText.Get()) label->set_text(std::to_string(DataHelper::GetAdToken()));
  if (engine::RectTransform* bubble = rect_notice.Get()) bubble->sceneObject()->SetActive(true);
  if (isStartCoroutine) {
    __CloseNoticCoroutine();
    m_coroutine_notice.RestartTimer(*this, rect_notice, time);
  }
}

// Only the bubble is switched off; the window itself stays active and can run the timer.
void Panel_AdTokenTip::__HideNotice() {
  if (engine::RectTransform* bubble = rect_notice.Get()) bubble->sceneObject()->SetActive(false);
}

bool Panel_AdTokenTip::isBubbleShown() const {
  const engine::RectTransform* bubble = rect_notice.Get();
  return bubble && bubble->sceneObject()->ActiveInHierarchy();
}
