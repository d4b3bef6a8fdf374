#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/handle.h"
#include "engine/render/color.h"
#include "engine/tween/tween.h"
#include "ui/LV_WindowListener.h"

class LV_FillAmount_RoundCorner;

// A timed offer button of the game HUD: it slides in from the side the HUD's layout puts it on, and a ring counts
// down through stage colours. The owner decides what a tap and the end mean (BtnHandler, TimeEndHandler); the end
// handler runs on every frame past the end until the owner stops the countdown. Scaled time.
class TimedOfferButton : public LV_WindowListener {
 public:
  static constexpr float kDefaultTimeCount = 10.f;
  static constexpr float kSlideTime = 0.5f;
  static constexpr float kStageTweenTime = 1.f;
  static constexpr const char* kSideKey = "hintpostion";

  engine::Handle<engine::Image> ProgressBar;
  std::function<void()> BtnHandler;
  std::function<void()> TimeEndHandler;

  int Count() const { return _count; }
  void set_Count(int count) { _count = count; }

  void Show(bool isEnterEffect, std::function<void()> onFinish);
  void Hide(bool isExitAnimation, std::function<void()> onFinish);
  // A new countdown length; ignored while the countdown runs.
  void InitTimePara(float timeCount);
  void SetCount(int count);
  virtual void SetCountLabel(int count) = 0;
  virtual void PlayAnimation() {}
  virtual void StopAnimation() {}
  void OnPlayVideo(bool /*result*/) {}

  // One frame of the countdown (the frame update passes its scaled delta).
  void TickTimer(float delta);

  bool isTimer() const { return _isTimer; }
  bool isCanClick() const { return _isCanClick; }
  float time() const { return _time; }
  float timeCount() const { return _timeCount; }
  int stageIndex() const { return _stageIndex; }
  const std::vector<float>& stageTimes() const { return _stageTime; }
  static const std::array<engine::Color32, 3>& StageColours();
  // +1: the button sits on the right and comes from and goes to the right; -1: the left.
  static int EntrySide();

  void Awake() override { EnsureInit(); }
  void Update() override;
  void OnDestroy() override;
  void OnWindowInit() override;
  void OnWindowAfterHide(const LV_WindowParamPtr&) override;

 protected:
  virtual engine::Button* ClickButton() = 0;
  virtual bool Paused() const { return false; }
  void __StartTimer();
  void __EndTimer() { _isTimer = false; }
  void __OnBtnClick();
  // What creation sets up, once: the ring's fill, the click, the stages and the rest position. The window may call
  // the hooks before the (inactive) object has woken, so every entry makes sure of it.
  virtual void EnsureInit();

 private:
  void __InitTimePara();
  void __ResetTimer();
  void __SetProgress(float percent);
  void __SetProgressBarColor(engine::Color colour);
  void __ChangeProgressBarColor(engine::Color colour, bool immediately, float seconds);
  void KillSlide();

  int _count = 0;
  engine::Handle<LV_FillAmount_RoundCorner> _fillAmount;
  bool _isTimer = false;
  float _time = 0.f;
  float _timeCount = kDefaultTimeCount;
  bool _isCanClick = false;
  std::vector<engine::Color> _stageColor;
  std::vector<float> _stageTime;
  int _stageIndex = 0;
  engine::Handle<engine::RectTransform> _rect;
  float _originX = 0.f;
  bool _awake = false;
  engine::Tween m_slide;
  engine::Tween m_colour;
};
