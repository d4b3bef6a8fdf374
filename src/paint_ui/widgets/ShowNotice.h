#pragma once

#include <string>

#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class SceneObject;
}

// The notice bubble of the game HUD: it grows with its text, and a text too long for the screen wraps inside a
// bubble as wide as the screen allows.
class ShowNotice : public engine::Behaviour {
 public:
  static constexpr float kScreenMargin = 180.f;
  static constexpr float kBubbleRatio = 1.35f;
  static constexpr float kTextPadding = 40.f;

  engine::Handle<engine::Image> noticeImg;
  engine::Handle<engine::Text> noticeText;

  void ShowOrHideNoticeImg(bool show);
  void SetNoticeTextValue(const std::string& text);
  void CalTextWidth();
  // The text's own width or height along an axis (0 horizontal, 1 vertical) as its fitter would make it.
  static float HandleSelfFittingAlongAxis(int axis, engine::SceneObject* object);
  float noticeImgWidth() const { return _noticeImgWidth; }
  float noticeImgHeight() const { return _noticeImgHeight; }

  void Awake() override;

 private:
  void EnsureInit();
  bool _init = false;
  float _noticeImgWidth = 0.f;
  float _noticeImgHeight = 0.f;
};
