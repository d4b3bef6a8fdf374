/*
 * Runs a countdown that polls for a watchable video and ends either by hiding the popup or by
 * switching to the continue view. OnBeforeShow resets the views, StartCountDown arms the timer,
 * and Advance moves it on while m_running is set.
 */
#include "ads_analytics/NoAdCountDown.h"

#include <cmath>

#include "ads_analytics/LV_AdMgr.h"
#include "content/configuration/ServerConfigHelper.h"

float NoAdCountDown::GetCountDownTime() { return ServerConfigHelper::NoADCountValue(); }

float NoAdCountDown::Length() const { return countDownTime ? countDownTime() : GetCountDownTime(); }

void NoAdCountDown::OnBeforeShow() {
  m_normalShown = true;
  m_continueShown = false;
  float len = Length();
  // The length as decimal text: "10" for the default, "7.5" for a fractional setting.
  std::string text = std::to_string(len);
  // Trimming stops at the decimal point, so "10.000000" becomes "10." and then "10" without losing
  // its own zero.
  text.erase(text.find_last_not_of('0') + 1);
  if (!text.empty() && text.back() == '.') text.pop_back();
  m_countDownText = text;
}

void NoAdCountDown::OnClickClose() {
  StopCountDown();
  if (hideWindow) hideWindow();
}

void NoAdCountDown::OnClickContinue() {
  // The views are reset first because a length of zero makes StartCountDown switch to the continue
  // view at once.
  OnBeforeShow();
  StartCountDown();
}

void NoAdCountDown::SetLabel() { m_countDownText = m_t > 0 ? std::to_string(static_cast<int>(m_t)) : "0"; }

void NoAdCountDown::StartCountDown() {
  m_t = Length();
  m_acc = 0;
  m_ticks = 0;
  m_questionCounted = false;
  SetLabel();
  m_running = m_t > 0;
  if (!m_running) {
    m_normalShown = false;
    m_continueShown = true;
  }
}

void NoAdCountDown::Advance(float dt) {
  if (!m_running) return;
  m_acc += dt;
  if (m_acc < kTick) return;
  // The remainder is carried over: a 0.05 step makes one tick and leaves 0.02.
  m_acc -= kTick;
  m_ticks++;
  m_t -= kTick;
  m_fillAmount = m_t - std::floor(m_t);
  SetLabel();
  bool counted = !m_questionCounted;
  m_questionCounted = true;
  bool can = canWatchVideo ? canWatchVideo(counted)
                           : (counted ? LV_AdMgr::CanWatchVideoAD() : LV_AdMgr::CanWatchVideoADQuiet());
  // Checked before the time limit, so a video that becomes ready on the last tick still wins.
  if (can) {
    m_running = false;
    if (onAdReadyToWatch) onAdReadyToWatch();
    if (hideWindow) hideWindow();
    return;
  }
  if (m_t > 0) return;
  m_running = false;
  m_normalShown = false;
  m_continueShown = true;
}
