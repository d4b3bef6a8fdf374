/*
 * Runs a toast as a small state machine advanced by OnUpdate: FadeIn, Show, FadeOut, Hide.
 * ShowTips sets the text and RefreshTips restarts the timing, either called directly or through
 * OnAfterShow when the show's bag carries a text. The canvas group supplies both the alpha and the
 * object that is switched on and off. When the fade-out ends, the window hides itself, and
 * OnAfterHide resets the state for the next tip.
 */
#include "ui/LVWindow_Tips.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/text.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "ui/UIWindowClassRegistry.h"

namespace {

// Lower bound for the fade divisors in OnUpdate. With a fade time of 0, a 0.016 s step gives 160,
// which is clamped to full alpha, so the fade ends in that update.
constexpr float kMinFadeTime = 0.0001f;
constexpr float kDefaultLifeTime = 3.f;
constexpr float kDefaultFadeTime = 0.5f;

// A time that is not a number would never be reached: the default stands in for it.
float FiniteOr(float value, float fallback, const char* what) {
  // A NaN life time would make the test m_ShowTime >= m_LifeTime false forever, leaving the toast
  // on screen.
  if (std::isfinite(value)) return value;
  LOG_WARNING(std::string("LVWindow_Tips: the ") + what + " is not a finite number; " + std::to_string(fallback) +
              " s is used");
  return fallback;
}

// The bag's number under a key as seconds (a float, a double or a whole number), or the fallback.
float SecondsIn(const LV_WindowParam& bag, const char* key, float fallback) {
  // The bag is asked for one exact type at a time, so a duration stored as the int 2 is found by
  // the third lookup and becomes 2.0.
  if (const float* f = bag.Get<float>(key)) return *f;
  if (const double* d = bag.Get<double>(key)) return static_cast<float>(*d);
  if (const int* i = bag.Get<int>(key)) return static_cast<float>(*i);
  return fallback;
}

}  // namespace

void LVWindow_Tips::RegisterWindowClass() {
  if (!engine::TypeRegistry::Find("LVWindow_Tips")) {
    engine::TypeRegistry::Register<LVWindow_Tips>("LVWindow_Tips")
        .Field("canvasGroup", &LVWindow_Tips::canvasGroup)
        .Field("lb_Content", &LVWindow_Tips::lb_Content);
  }
  UIWindowClassRegistry::Register<LVWindow_Tips>("LVWindow_Tips");
}

void LVWindow_Tips::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Top;
  property.bgMaskMode = UIWindowBgMaskMode::None;
  property.dontDestroy = true;
}

void LVWindow_Tips::OnInit() { ResetTips(); }

void LVWindow_Tips::OnAfterHide(const LV_WindowParamPtr&) { ResetTips(); }

void LVWindow_Tips::OnAfterShow(const LV_WindowParamPtr& showData) {
  // A show that brings its text (the developer flag's bag) starts that tip; the facade's show brings none.
  if (!showData) return;
  const std::string* text = showData->Get<std::string>(LV_WindowParam::KeyContentData);
  // Without a text the window opens with its visual still off; a later ShowTips or RefreshTips
  // call turns it on.
  if (!text) return;
  ShowTips(*text, SecondsIn(*showData, LV_WindowParam::KeyDuration, kDefaultLifeTime), kDefaultFadeTime,
           kDefaultFadeTime);
}

void LVWindow_Tips::ResetTips() {
  SetVisualActive(false);
  m_ShowState = ShowState::Hide;
}

void LVWindow_Tips::ShowTips(const std::string& tips, float duration, float fadeInTime, float fateOutTime) {
  if (engine::Text* label = lb_Content.Get()) label->set_text(tips);
  RefreshTips(duration, fadeInTime, fateOutTime);
}

void LVWindow_Tips::RefreshTips(float duration, float fadeInTime, float fateOutTime) {
  // All progress is cleared whatever the current state, so a tip interrupted halfway through a
  // fade doesn't pass its percentage on to the next one.
  m_ShowTime = 0;
  m_FadeInPercent = 0;
  m_FadeOutPercent = 0;
  SetVisualActive(true);
  m_LifeTime = FiniteOr(duration, kDefaultLifeTime, "duration");
  m_FadeInTime = FiniteOr(fadeInTime, kDefaultFadeTime, "fade-in time");
  m_FadeOutTime = FiniteOr(fateOutTime, kDefaultFadeTime, "fade-out time");
  // A tip already visible jumps to full alpha instead of blinking through 0. FadeIn is not in this
  // test, so a refresh during it starts the fade over.
  if (m_ShowState == ShowState::Show || m_ShowState == ShowState::FadeOut) {
    m_ShowState = ShowState::Show;
    SetAlpha(1);
  } else {
    m_ShowState = ShowState::FadeIn;
    SetAlpha(0);
  }
}

void LVWindow_Tips::OnUpdate() {
  const float dt = static_cast<float>(engine::Time::UnscaledDelta());
  switch (m_ShowState) {
    case ShowState::FadeIn:
      // Progress is a fraction of the fade time: with a 0.5 s fade, a 0.05 s step adds 0.1, so the
      // fade takes about ten updates.
      m_FadeInPercent += dt / std::max(m_FadeInTime, kMinFadeTime);
      SetAlpha(std::clamp(m_FadeInPercent, 0.f, 1.f));
      if (m_FadeInPercent >= 1) {
        m_FadeInPercent = 0;
        m_ShowState = ShowState::Show;
      }
      break;
    case ShowState::Show:
      m_ShowTime += dt;
      // The life time counts only the fully shown phase; both fades come on top of it. A duration
      // of 0 or less moves on to the fade-out at the first update in this state.
      if (m_ShowTime >= m_LifeTime) {
        m_ShowTime = 0;
        m_ShowState = ShowState::FadeOut;
      }
      break;
    case ShowState::FadeOut:
      m_FadeOutPercent += dt / std::max(m_FadeOutTime, kMinFadeTime);
      SetAlpha(1 - std::clamp(m_FadeOutPercent, 0.f, 1.f));
      if (m_FadeOutPercent >= 1) {
        m_FadeOutPercent = 0;
        SetVisualActive(false);
        Hide();
        m_ShowState = ShowState::Hide;
      }
      break;
    case ShowState::Hide: break;
  }
}

float LVWindow_Tips::alpha() const {
  const engine::CanvasGroup* g = canvasGroup.Get();
  return g ? g->alpha : 0.f;
}

void LVWindow_Tips::SetAlpha(float alpha) {
  if (engine::CanvasGroup* g = canvasGroup.Get()) g->alpha = alpha;
}

void LVWindow_Tips::SetVisualActive(bool active) {
  if (engine::CanvasGroup* g = canvasGroup.Get()) g->sceneObject()->SetActive(active);
}
