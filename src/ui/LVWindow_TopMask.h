#pragma once

#include <cstdint>

#include "engine/core/handle.h"
#include "ui/LV_AWindow.h"
#include "ui/LV_IWindowAnimate.h"

namespace engine {
class Image;
}  // namespace engine

// A full-screen image on the highest regular layer that fades in and out in 0.2 s and may hide itself after a
// delay of real time (a "duration" in the show's bag). Hiding or showing it again cancels a hide it had scheduled,
// so a delay left over from an earlier show never cuts a later one short.
class LVWindow_TopMask : public LV_AWindow, public LV_IWindowAnimate {
 public:
  static constexpr float kFadeTime = 0.2f;

  // Nothing when the mask is shown already.
  static void Show(bool showAnimate, float duration);

  void EnterAnimation(const LV_WindowParamPtr& showData, std::function<void()> onComplete) override;
  void ExitAnimation(const LV_WindowParamPtr& hideData, std::function<void()> onComplete) override;
  bool HasScheduledHide() const { return m_ScheduledHide != 0; }

  static void RegisterWindowClass();

 protected:
  void OnInitProperty(UIWindowProperty& property) override;
  void OnBeforeShow(const LV_WindowParamPtr& showData) override;
  void OnAfterShow(const LV_WindowParamPtr& showData) override;
  void OnBeforeHide(const LV_WindowParamPtr& hideData) override;
  void OnAfterHide(const LV_WindowParamPtr& hideData) override;

 private:
  void CancelScheduledHide() { m_ScheduledHide = 0; }
  void SetAlpha(float alpha);

  // Template part.
  engine::Handle<engine::Image> img_bg;

  // The ticket of the hide waiting on the delayed action; 0 for none. A waiting hide whose ticket is no longer
  // this one does nothing.
  std::uint64_t m_ScheduledHide = 0;
  std::uint64_t m_LastTicket = 0;
};
