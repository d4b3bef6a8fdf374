#pragma once

#include <functional>
#include <optional>

#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/core/handle.h"
#include "ui/LV_AWindow.h"
#include "ui/LV_IWindowAnimate.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// What the video and coin confirmations share: a watch (or pay) button, a close button and a do-not-remind mark
// whose state some of them keep in the preferences. watchBtnHandler is what the video buys: the bag's
// "watchBtnHandler" action, or set by the opener right after the show; every show starts without the last one's.
// The mark is stored only when the player presses watch; closing stores nothing.
class OfferTipWindow : public LV_AWindow, public LV_IWindowAnimate {
 public:
  // A label of the mark wider than this wraps inside it.
  static constexpr float kRemindLabelMaxWidth = 400.f;
  static constexpr float kRemindRowSpacing = 10.f;

  engine::Handle<engine::RectTransform> panel;
  engine::Handle<engine::Button> btn_close;
  engine::Handle<engine::Button> btn_watchVideo;
  engine::Handle<engine::Button> btn_remind;
  engine::Handle<engine::Image> img_remind_gou;
  engine::Handle<engine::Text> lb_remind;
  std::function<void()> watchBtnHandler;

  bool isHideTip() const { return m_isHideTip; }
  bool isListeningToVideoState() const { return m_isListeningToVideoState; }

  void EnterAnimation(const LV_WindowParamPtr& showData, std::function<void()> onComplete) override;
  void ExitAnimation(const LV_WindowParamPtr& hideData, std::function<void()> onComplete) override;

 protected:
  // The preference a window's mark comes from at show and goes to on watch; `inverted` when the key holds the
  // opposite of the mark. The bases keep none.
  struct RemindPreference {
    const char* key;
    bool inverted;
  };
  virtual std::optional<RemindPreference> remindPreference() const { return std::nullopt; }

  void OnInitProperty(UIWindowProperty& property) override;
  void OnBeforeShow(const LV_WindowParamPtr& showData) override;
  void OnAfterShow(const LV_WindowParamPtr& showData) override;
  void OnBeforeHide(const LV_WindowParamPtr& hideData) override;
  void OnClickButton(engine::SceneObject* button) override;
  void OnDestroyWindow() override;

  virtual void __OnCloseBtnClick();
  virtual void __OnWatchVideoBtnClick();
  virtual void __OnRemindBtnClick();
  virtual void __SetRemind(bool isHideTip);
  virtual void __OnVideoStateChanged(bool canWatch);
  // The watch button stays usable whatever the video's availability: the opener decides what a press does.
  virtual void __SetWatchBtnStatus(bool /*canWatch*/) {}
  virtual void __SaveStatus();

 private:
  void LayoutRemindRow();
  void StopListeningToVideoState();

  bool m_isHideTip = false;
  bool m_isListeningToVideoState = false;
};
