#pragma once

#include <functional>

#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/render/color.h"

// An on/off switch: a knob that slides between two positions over a background that changes colour. Clicks are
// blocked from the start of an animated change until the knob arrives.
class RadioButton : public engine::Behaviour {
 public:
  engine::Handle<engine::Image> img_bg;
  engine::Handle<engine::Button> btn;
  engine::Handle<engine::RectTransform> radio;
  engine::Vector2 pos_open, pos_close;
  engine::Color32 color_open{255, 255, 255, 255};
  engine::Color32 color_close{255, 255, 255, 255};
  bool isMoveEffect = true;
  std::function<void(bool)> clickHandler;

  bool status() const { return _status; }
  bool isCanClick() const { return _isCanClick; }
  // At once, without tween and without clickHandler.
  void SetStatus(bool status);

  void Start() override;

 private:
  void __OnBtnClick();
  void ChangeStatus(bool status, bool effect, bool fromClick);

  bool _status = false;
  bool _isCanClick = false;
  float _effectTime = 0.2f;
};
