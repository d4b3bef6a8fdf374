#pragma once

#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class RectTransform;
}

// Played by a sub-panel that animates its own showing and hiding. Each animation calls onComplete once.
class LV_UIComponentAnim {
 public:
  virtual ~LV_UIComponentAnim() = default;
  virtual void EnterAnimation(std::function<void()> onComplete) = 0;
  virtual void ExitAnimation(std::function<void()> onComplete) = 0;
};

// The base of a window's showable sub-panels: a one-time init and show/hide with before and after hooks. Neither
// Show nor Hide checks the current state: a panel shown twice runs its hooks twice.
class LV_AUIComponent : public engine::Behaviour {
 public:
  using Callback = std::function<void()>;

  engine::RectTransform* rectTransform();
  virtual bool isShown() const;

  void Init();
  bool isInit() const { return m_isInit; }
  // With animation this is Show(nullptr).
  void Show(bool isAnimate);
  void Show(Callback onFinish);
  void Hide(bool isAnimate);
  void Hide(Callback onFinish);

 protected:
  virtual void OnInit() {}
  virtual void OnBeforeShow() {}
  virtual void OnAfterShow() {}
  virtual void OnBeforeHide() {}
  virtual void OnAfterHide() {}

 private:
  engine::Handle<engine::RectTransform> m_rectTransform;
  bool m_isInit = false;
};
