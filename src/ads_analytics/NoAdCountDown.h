#pragma once

#include <functional>
#include <string>

// What the wait-for-video popup does, without its window: the counting and continue views, the seconds label, the
// ring's fill, and the countdown that closes the popup as soon as a rewarded video can be watched (an ad token
// counts). The window (Panel_NoAdCountDownNotice, with the UI framework) binds its views and buttons to this and
// calls Advance each frame with the scaled frame time. Main thread.
class NoAdCountDown {
 public:
  static constexpr float kTick = 0.03f;  // scaled seconds between two availability checks

  // The countdown length: the "No_ad_time" setting (10 when absent).
  static float GetCountDownTime();

  // Window hooks.
  void OnBeforeShow();
  void OnAfterShow() { StartCountDown(); }
  void OnAfterHide() { StopCountDown(); }
  void OnClickBgMask() {}
  void OnAndroidBackDown() { OnClickClose(); }
  void OnClickClose();
  void OnClickContinue();

  // The running countdown: one tick once kTick of scaled time has gathered (at most one per call).
  void Advance(float scaledDeltaSeconds);

  std::function<void()> onAdReadyToWatch;  // set by the opener after showing
  std::function<void()> hideWindow;        // the window's hide; the popup is hidden by itself when a video is ready
  // Whether a video can be watched now; `counted` is true for the first check after each start only, so the
  // "can watch" analytics count the player's question once and not every poll of the ring.
  // LV_AdMgr::CanWatchVideoAD() / CanWatchVideoADQuiet() unless replaced (tests).
  std::function<bool(bool counted)> canWatchVideo;
  std::function<float()> countDownTime;  // GetCountDownTime unless replaced (tests)

  bool normalShown() const { return m_normalShown; }
  bool continueShown() const { return m_continueShown; }
  bool counting() const { return m_running; }
  const std::string& countDownText() const { return m_countDownText; }
  float fillAmount() const { return m_fillAmount; }
  int ticks() const { return m_ticks; }

 private:
  void StartCountDown();
  void StopCountDown() { m_running = false; }
  void SetLabel();
  float Length() const;

  bool m_normalShown = false, m_continueShown = false, m_running = false;
  std::string m_countDownText;
  float m_fillAmount = 1;
  float m_t = 0, m_acc = 0;
  int m_ticks = 0;
  bool m_questionCounted = false;  // the counted check of this start was made
};
