/*
 * Declares a button that follows the pointer pressing it, with the press state its handlers share.
 */
#pragma once

#include "engine/canvas/selectable.h"
#include "engine/core/handle.h"
#include "engine/core/vector.h"

namespace engine {
class RectTransform;
}

// A button one finger can drag around; a press that did not move clicks.
class LV_DragBtn : public engine::Button, public engine::IDragHandler {
 public:
  engine::RectTransform* rectTransform();
  bool isPress() const { return _isPress; }
  bool isMove() const { return _isMove; }

  void on_pointer_down(engine::PointerEventData& e) override;
  void on_pointer_up(engine::PointerEventData& e) override;
  void on_pointer_click(engine::PointerEventData& e) override;
  void on_drag(engine::PointerEventData& e) override;

 private:
  bool _isPress = false;
  // Set by a drag event of the pressing pointer, however short the travel.
  bool _isMove = false;
  // Meaningful only while _isPress is true.
  int _pointerId = 0;
  // World x and y at the press, to which drag offsets are added.
  engine::Vector2 _pos;
  engine::Handle<engine::RectTransform> _rectTransform;
};
