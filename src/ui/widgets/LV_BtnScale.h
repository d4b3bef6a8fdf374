#pragma once

#include "engine/canvas/selectable.h"
#include "engine/core/handle.h"
#include "engine/core/vector.h"
#include "engine/tween/tween.h"

namespace engine {
class RectTransform;
}

// The standard button: shrinks to m_clickScale of its creation scale while held by one pointer and clicks only after
// a release by that pointer armed it; with the interval guard on, a click disables it for m_clickInterval seconds.
// A second finger is ignored. A release after the button became non-interactable still brings the scale back, so a
// guarded or disabled button never stays shrunk.
class LV_BtnScale : public engine::Button {
 public:
  float m_clickScale = 0.9f;
  float m_clickTweenTime = 0.2f;
  bool m_tweenerEnable = true;
  bool m_clickIntervalEnable = false;
  float m_clickInterval = 0.2f;

  float clickScale() const { return m_clickScale; }
  void setClickScale(float v) { m_clickScale = v; }
  float clickTweenTime() const { return m_clickTweenTime; }
  void setClickTweenTime(float v) { m_clickTweenTime = v; }
  bool tweenerEnable() const { return m_tweenerEnable; }
  void setTweenerEnable(bool v) { m_tweenerEnable = v; }
  bool clickIntervalEnable() const { return m_clickIntervalEnable; }
  void setClickIntervalEnable(bool v) { m_clickIntervalEnable = v; }
  float clickInterval() const { return m_clickInterval; }
  void setClickInterval(float v) { m_clickInterval = v; }

  bool isTouch() const { return m_isTouch; }
  engine::Vector3 originScale() const { return m_originScale; }
  engine::RectTransform* rectTransform();

  void Show();
  void Hide();

  void Awake() override;
  void OnDestroy() override;
  void on_pointer_down(engine::PointerEventData& e) override;
  void on_pointer_up(engine::PointerEventData& e) override;
  void on_pointer_click(engine::PointerEventData& e) override;

 private:
  void __OnTouchBegin();
  void __OnTouchEnd();
  void __KillPointerDownTweener();
  void __KillPointerUpTweener();

  engine::Vector3 m_originScale = engine::Vector3::One();
  int m_pointerId = 0;
  bool m_isTouch = false;
  bool m_isCanTriggerClickEvent = false;
  engine::Tween m_pointerDownTweener;
  engine::Tween m_pointerUpTweener;
  engine::Handle<engine::RectTransform> m_rectTransform;
};
