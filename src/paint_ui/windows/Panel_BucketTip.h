#pragma once

#include <functional>

#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/core/handle.h"
#include "engine/core/vector.h"
#include "engine/tween/tween.h"
#include "ui/LV_AWindow.h"
#include "ui/LV_IWindowAnimate.h"

namespace engine {
class Image;
class RawImage;
class Text;
}  // namespace engine
class LV_UIDiffuseOverlay;

// Teaches the paint bucket: a finger taps a small picture, which then fills with colour, over and over. OK always
// works; close only once the colour has swept over the picture the first time. The opener starts the
// demonstration (PlayAnimation) and sets the two handlers, which run before the window hides.
class Panel_BucketTip : public LV_AWindow, public LV_IWindowAnimate {
 public:
  static constexpr float kOkLabelMaxWidth = 600.f;
  static constexpr float kOkRowSpacing = 20.f;
  // The demonstration's steps, in seconds from the start of a loop.
  static constexpr float kFingerMoveTime = 0.2f;
  static constexpr float kPressAt = 0.2f, kReleaseAt = 0.4f, kPressTime = 0.2f, kPressScale = 0.8f;
  static constexpr float kFadeAt = 0.6f, kFadeTime = 0.2f;
  static constexpr float kSweepAt = 0.6f, kSweepTime = 1.f;
  static constexpr float kPauseTime = 1.5f;
  static constexpr float kLoopTime = kSweepAt + kSweepTime + kPauseTime;
  // The packaged pictures of the demonstration: the line art and the same picture coloured.
  static constexpr const char* kPictureSprite = "BucketTipPicture";
  static constexpr const char* kColourSprite = "BucketTipPictureColour";

  engine::Handle<engine::RectTransform> panel;
  engine::Handle<engine::RawImage> img_base;
  engine::Handle<LV_UIDiffuseOverlay> overlay;
  engine::Handle<engine::Image> img_finger;
  engine::Vector2 startPos_finger;
  engine::Vector2 endPos_finger;
  engine::Handle<engine::Button> btn_ok;
  engine::Handle<engine::Text> lb_btn;
  engine::Handle<engine::Button> btn_close;
  std::function<void()> okBtnHandler;
  std::function<void()> closeBtnHandler;

  bool isCanHide() const { return m_isCanHide; }
  bool isPlaying() const { return m_seq.is_active(); }

  // Starts the endless demonstration; onFinish runs at the end of every loop.
  void PlayAnimation(std::function<void()> onFinish = nullptr);

  void EnterAnimation(const LV_WindowParamPtr& showData, std::function<void()> onComplete) override;
  void ExitAnimation(const LV_WindowParamPtr& hideData, std::function<void()> onComplete) override;

 protected:
  void OnInitProperty(UIWindowProperty& property) override;
  void OnInit() override;
  void OnInitEnd() override;
  void OnBeforeShow(const LV_WindowParamPtr& showData) override;
  void OnAfterShow(const LV_WindowParamPtr& showData) override;
  void OnAfterHide(const LV_WindowParamPtr& hideData) override;
  void OnClickButton(engine::SceneObject* button) override;
  void OnDestroyWindow() override;

 private:
  void __OnOkBtnClick();
  void __OnCloseBtnClick();
  void LoadPictures();
  void LayoutOkButton();
  void KillDemonstration();

  bool m_isCanHide = false;
  engine::Tween m_seq;
};
