#pragma once

#include <string>

#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/core/handle.h"
#include "engine/core/vector.h"
#include "engine/tween/tween.h"
#include "ui/LV_AWindow.h"
#include "ui/LV_IWindowAnimate.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
struct PicLikeCountChangedArgs;

// The like prompt on the way out of a picture: the like mark, the picture's like count and a like button, with two
// ways out. It speaks of the hub's current picture (`UIAction::_gamePic`); the like button waits for the like data.
class Panel_like : public LV_AWindow, public LV_IWindowAnimate {
 public:
  static constexpr const char* kLikedSprite = "已点赞";
  static constexpr const char* kNotLikedSprite = "未点赞";
  static constexpr float kTextRise = 40.f;
  static constexpr float kTextRiseTime = 0.4f;

  engine::Handle<engine::Button> closeBtn;
  engine::Handle<engine::Button> quitBtn;
  engine::Handle<engine::Button> likeBtn;
  engine::Handle<engine::Text> likeCount;
  engine::Handle<engine::Image> likeImg;
  engine::Handle<engine::Text> _text;
  engine::Handle<engine::RectTransform> bg;

  float orginalTextHeight() const { return m_orginalTextHeight; }
  engine::Vector2 orginalLikeImgAnchorPos() const { return m_orginalLikeImgAnchorPos; }
  bool isTextFloating() const { return m_textTween.is_active(); }

  void EnterAnimation(const LV_WindowParamPtr& showData, std::function<void()> onComplete) override;
  void ExitAnimation(const LV_WindowParamPtr& hideData, std::function<void()> onComplete) override;

 protected:
  void OnInitProperty(UIWindowProperty& property) override;
  void OnInit() override;
  void OnBeforeShow(const LV_WindowParamPtr& showData) override;
  void OnAndroidBackDown() override;
  void OnClickButton(engine::SceneObject* button) override;
  void OnDestroyWindow() override;

 private:
  void OnClickLikeBtn();
  void HideAndReport();
  void OnPicLikeCountChanged(std::shared_ptr<PicLikeCountChangedArgs> args);
  // The count and the mark's place: a count below 1 hides the count and centres the mark.
  void ShowCount(bool hasRecord, int count);
  void ShowLikeState(bool liked);
  void DoMoveText();
  void StopFloat();

  float m_orginalTextHeight = 0.f;
  engine::Vector2 m_orginalLikeImgAnchorPos;
  engine::Tween m_textTween;
  bool m_isSubscribed = false;
};
