#pragma once

#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/vector.h"
#include "engine/tween/tween.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class LV_FillAmount_RoundCorner;

// One colour swatch of the game HUD's colour list: the group number, the colour, the progress ring and the finished
// look, growing when selected and shrinking back when deselected.
class GameScrollViewItem : public engine::Behaviour {
 public:
  enum class EffectType { Amplify = 0, Shrink = 1 };
  // A ring this close to full but not finished shows a visible gap, so that "almost" never reads as "done".
  static constexpr float kAlmostFullShown = 0.98f;
  static constexpr float kFinishedFrom = 0.998f;
  static constexpr float kAmplifyOvershoot = 0.05f;
  static constexpr float kSettleTime = 0.1f;
  static constexpr float kHideRiseTo = 10.f, kHideScale = 0.2f, kHideTime = 0.5f;

  engine::Handle<engine::RectTransform> scaleNode;
  engine::Handle<engine::Button> btn;
  engine::Handle<engine::Text> _text;
  engine::Handle<engine::Image> colorImg;
  engine::Handle<engine::Image> _bgImg;
  engine::Handle<engine::Image> _finishImg;
  engine::Handle<engine::Image> _progressImg;
  engine::Handle<engine::Image> _tweenImg;
  engine::Handle<engine::Image> _progressImgWhite;
  engine::Handle<engine::Image> _progressImgSmall;
  float _targetScale = 1.2f;
  float _effectTime = 0.3f;

  float ProgressFillAmount();
  void SetProgressFillAmount(float value);
  bool IsEffect() const { return _isEffect; }
  void SetIsEffect(bool value) { _isEffect = value; }
  engine::Vector2 originSize() const { return _originSize; }

  void RegisterBtnEvent();
  void OnClickItem();
  void SetScale(float s);
  void PlayEffect(EffectType type);
  void StopEffect() { _isEffect = false; }
  void PlayHideTween();

  void Awake() override;
  void OnDestroy() override;

 private:
  LV_FillAmount_RoundCorner* Ring();
  engine::RectTransform* GetRectTransform();

  engine::Handle<LV_FillAmount_RoundCorner> m_uiFillAmount_RoundCorner;
  engine::Handle<engine::RectTransform> _rectTransform;
  engine::Vector2 _originSize;
  bool _isEffect = false;
  engine::Tween _seq;
};
