/*
 * Runs an offer's countdown and slides its button in and out. InitTimePara sets the length,
 * __StartTimer resets and starts the clock, and Update hands each frame's delta to TickTimer,
 * which drives the ring, the stage colours and finally TimeEndHandler. Show and Hide share one
 * slide tween and open or close the click gate _isCanClick. Visibility and countdown are separate:
 * Hide does not stop the clock, and Show resets its values without starting it.
 */
#include "paint_ui/tools/TimedOfferButton.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_shortcuts.h"
#include "framework/IExtraConfig.h"
#include "ui/effects/LV_FillAmount_RoundCorner.h"

const std::array<engine::Color32, 3>& TimedOfferButton::StageColours() {
  static const std::array<engine::Color32, 3> colours = {
      engine::Color32{28, 220, 141, 255}, engine::Color32{255, 237, 41, 255}, engine::Color32{241, 83, 6, 255}};
  return colours;
}

int TimedOfferButton::EntrySide() {
  int position = 0;
  IExtraConfig::Current().GetInt_NoSubKey(kSideKey, position);
  // Settings 0 and 2 mean left, any other value right. The local starts at 0, so a lookup that
  // leaves it untouched also gives left.
  return position == 0 || position == 2 ? -1 : 1;
}

void TimedOfferButton::EnsureInit() {
  if (_awake) return;
  // Set before the work so that it runs once. A second pass would add a second click listener, and
  // one tap would then call BtnHandler twice.
  _awake = true;
  if (engine::Image* ring = ProgressBar.Get())
    _fillAmount = ring->sceneObject()->GetComponent<LV_FillAmount_RoundCorner>();
  _isTimer = false;
  if (engine::Button* button = ClickButton()) {
    engine::Handle<TimedOfferButton> self(this);
    button->on_click.Add([self] {
      if (TimedOfferButton* b = self.Get()) b->__OnBtnClick();
    });
  }
  _stageColor.clear();
  for (const engine::Color32 c : StageColours()) _stageColor.push_back(engine::Color::From32(c));
  // Needs _stageColor filled first, because the number of colours decides how many start times
  // there are.
  __InitTimePara();
  _rect = sceneObject()->GetComponent<engine::RectTransform>();
  if (engine::RectTransform* rect = _rect.Get()) _originX = rect->anchored_position().x;
}

void TimedOfferButton::OnDestroy() {
  KillSlide();
  if (m_colour.is_active()) m_colour.kill();
}

void TimedOfferButton::KillSlide() {
  if (m_slide.is_active()) m_slide.kill();
  m_slide = engine::Tween{};
}

void TimedOfferButton::InitTimePara(float timeCount) {
  EnsureInit();
  if (_isTimer) return;
  _timeCount = timeCount;
  __InitTimePara();
}

void TimedOfferButton::__InitTimePara() {
  const std::size_t n = _stageColor.size();
  _stageTime.assign(n, 0.f);
  // Splits the length evenly: 10 s and three colours give starts at 0, 3.33 and 6.67 s.
  for (std::size_t i = 0; i < n; ++i) _stageTime[i] = _timeCount / static_cast<float>(n) * static_cast<float>(i);
  _stageIndex = 0;
}

void TimedOfferButton::__ResetTimer() {
  _time = 0.f;
  __SetProgress(0.f);
  if (!_stageColor.empty()) __ChangeProgressBarColor(_stageColor[0], true, 0.f);
  // Colour 0 has just been applied at once, so the next one due is index 1.
  _stageIndex = 1;
}

void TimedOfferButton::__StartTimer() {
  EnsureInit();
  // A start during a running countdown is ignored and does not rewind it.
  if (_isTimer) return;
  _isTimer = true;
  __ResetTimer();
}

void TimedOfferButton::SetCount(int count) {
  _count = count;
  SetCountLabel(count);
}

void TimedOfferButton::Update() { TickTimer(static_cast<float>(engine::Time::Delta())); }

void TimedOfferButton::TickTimer(float delta) {
  if (!_isTimer || Paused()) return;
  _time += delta;
  // A zero length ends at once rather than dividing by it.
  __SetProgress(_timeCount > 0.f ? _time / _timeCount : 1.f);
  const int stages = static_cast<int>(_stageColor.size());
  // At most one stage is taken per tick. If a single frame jumps from 0 to 7 s, colour 1 starts in
  // that tick and colour 2 in the next.
  if (_stageIndex < stages && _time >= _stageTime[static_cast<std::size_t>(_stageIndex)]) {
    __ChangeProgressBarColor(_stageColor[static_cast<std::size_t>(_stageIndex)], false, kStageTweenTime);
    ++_stageIndex;
  }
  if (_time >= _timeCount && TimeEndHandler) TimeEndHandler();
}

void TimedOfferButton::__SetProgress(float percent) {
  // The ring shows what is left: 4 s of 10 s gives 0.6. The round-corner component takes the value
  // while it is enabled, otherwise the plain image does, provided it has a sprite.
  const float fill = 1.f - percent;
  if (LV_FillAmount_RoundCorner* ring = _fillAmount.Get(); ring && ring->enabled()) {
    ring->set_fillAmount(fill);
    return;
  }
  if (engine::Image* image = ProgressBar.Get(); image && image->sprite()) image->set_fill_amount(fill);
}

void TimedOfferButton::__SetProgressBarColor(engine::Color colour) {
  if (engine::Image* ring = ProgressBar.Get()) ring->set_color(colour);
}

void TimedOfferButton::__ChangeProgressBarColor(engine::Color colour, bool immediately, float seconds) {
  // A colour tween still running would go on writing over the new colour.
  if (m_colour.is_active()) m_colour.kill();
  m_colour = engine::Tween{};
  engine::Image* ring = ProgressBar.Get();
  if (!ring) return;
  if (immediately) {
    __SetProgressBarColor(colour);
    return;
  }
  m_colour = engine::tweens::color(ring, colour, seconds);
}

void TimedOfferButton::Show(bool isEnterEffect, std::function<void()> onFinish) {
  EnsureInit();
  // An active button keeps its countdown and position, and onFinish is not called.
  if (sceneObject()->ActiveSelf()) return;
  // Reset before activation, so the button appears with a full ring in the first colour.
  __ResetTimer();
  sceneObject()->SetActive(true);
  if (!isEnterEffect) {
    _isCanClick = true;
    return;
  }
  engine::RectTransform* rect = _rect.Get();
  if (!rect) {
    _isCanClick = true;
    if (onFinish) onFinish();
    return;
  }
  const float width = rect->size().x * transform()->localScale().x;
  engine::Vector2 at = rect->anchored_position();
  // Starts one scaled width off to its side: a width of 200 at scale 0.8 on the left gives -160.
  // The slide then ends at 0.
  at.x = static_cast<float>(EntrySide()) * width;
  rect->set_anchored_position(at);
  KillSlide();
  engine::Handle<TimedOfferButton> self(this);
  m_slide = engine::tweens::anchor_pos_x(rect, 0.f, kSlideTime);
  m_slide.on_complete([self, onFinish = std::move(onFinish)] {
    TimedOfferButton* b = self.Get();
    if (!b) return;
    b->_isCanClick = true;
    if (onFinish) onFinish();
  });
}

void TimedOfferButton::Hide(bool isExitAnimation, std::function<void()> onFinish) {
  EnsureInit();
  // Closed before the slide out starts, so taps on the leaving button are ignored.
  _isCanClick = false;
  KillSlide();
  engine::RectTransform* rect = _rect.Get();
  if (!isExitAnimation || !rect) {
    sceneObject()->SetActive(false);
    return;
  }
  const float width = rect->size().x * transform()->localScale().x;
  engine::Vector2 at = rect->anchored_position();
  at.x = 0.f;
  rect->set_anchored_position(at);
  engine::Handle<TimedOfferButton> self(this);
  m_slide = engine::tweens::anchor_pos_x(rect, static_cast<float>(EntrySide()) * width, kSlideTime);
  m_slide.on_complete([self, onFinish = std::move(onFinish)] {
    TimedOfferButton* b = self.Get();
    if (!b) return;
    // The object stays active through the slide and is switched off before onFinish runs, so the
    // callback finds it hidden.
    b->sceneObject()->SetActive(false);
    if (onFinish) onFinish();
  });
}

void TimedOfferButton::__OnBtnClick() {
  if (_isCanClick && BtnHandler) BtnHandler();
}

void TimedOfferButton::OnWindowInit() { Hide(false, nullptr); }

void TimedOfferButton::OnWindowAfterHide(const LV_WindowParamPtr&) {
  // Hide alone would leave _isTimer set, and the countdown would carry on at the next Show.
  __EndTimer();
  Hide(false, nullptr);
}
