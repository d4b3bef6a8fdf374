#pragma once

#include <string>

#include "engine/core/handle.h"
#include "ui/LV_AWindow.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

// The toast: a text that fades in, stays its life time and fades out on unscaled time (it runs while the game is
// paused), then hides its window. A new tip while one is on screen (shown or fading out) takes its place at full
// alpha and starts its full time again; a new tip while one fades in (or none shows) fades in from 0. Layer Top,
// no mask; it survives the manager's destroy-all.
class LVWindow_Tips : public LV_AWindow {
 public:
  enum class ShowState : int { Hide = 0, Show = 1, FadeIn = 2, FadeOut = 3 };

  void ShowTips(const std::string& tips, float duration, float fadeInTime, float fateOutTime);
  void RefreshTips(float duration, float fadeInTime, float fateOutTime);

  ShowState showState() const { return m_ShowState; }
  // The tip's alpha now (0 without a canvas group).
  float alpha() const;

  static void RegisterWindowClass();

 protected:
  void OnInitProperty(UIWindowProperty& property) override;
  void OnInit() override;
  void OnAfterShow(const LV_WindowParamPtr& showData) override;
  void OnAfterHide(const LV_WindowParamPtr& hideData) override;
  void OnUpdate() override;

 private:
  void ResetTips();
  void SetAlpha(float alpha);
  void SetVisualActive(bool active);

  // Template parts.
  engine::Handle<engine::CanvasGroup> canvasGroup;
  engine::Handle<engine::Text> lb_Content;

  float m_ShowTime = 0;
  float m_LifeTime = 3;
  float m_FadeInPercent = 0;
  float m_FadeOutPercent = 0;
  float m_FadeInTime = 0.5f;
  float m_FadeOutTime = 0.5f;
  ShowState m_ShowState = ShowState::Hide;
};
