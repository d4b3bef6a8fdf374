#pragma once

#include <functional>

#include "engine/canvas/selectable.h"
#include "engine/core/handle.h"
#include "ui/widgets/LV_AUIComponent.h"

// A tool button of the paint screen: it only animates and reports. The owner decides what a click and the end of
// the countdown mean through btnHandler and timeEndHandler. The countdown runs on scaled time in the frame update.
class BaseGameTool : public LV_AUIComponent, public LV_UIComponentAnim {
 public:
  engine::Handle<engine::Button> btn;
  std::function<void()> btnHandler;
  std::function<void()> timeEndHandler;

  void EnterAnimation(std::function<void()> onFinish) override;
  void ExitAnimation(std::function<void()> onFinish) override;

  virtual void SetTimer(float duration) { m_duration = duration; }
  virtual void StartTimer(float duration);
  virtual void StartTimer();
  virtual void CloseTimer();
  virtual void ResetTimer() { m_timer = 0.f; }

  bool isTimer() const { return m_isTimer; }
  float timer() const { return m_timer; }
  float duration() const { return m_duration; }

  void Update() override;
  // One countdown step of `delta` seconds (the frame update passes the frame's scaled delta).
  void TickTimer(float delta);

 protected:
  void OnInit() override;
  virtual void OnBtnClick();
  virtual void OnTimerUpdate(float /*timer*/, float /*duration*/) {}

  bool m_isTimer = false;
  float m_timer = 0.f;
  float m_duration = 0.f;
};
