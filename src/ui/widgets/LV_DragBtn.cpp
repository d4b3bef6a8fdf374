/*
 * Follows a single pointer from press to release. The press stores the button's world position,
 * and each drag event places the button at that start plus the pointer's whole travel since the
 * press. A drag also marks the press as moved, which makes on_pointer_click drop the click.
 */
#include "ui/widgets/LV_DragBtn.h"

#include "engine/canvas/event_system.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "framework/GameUtil.h"

engine::RectTransform* LV_DragBtn::rectTransform() {
  if (!_rectTransform.Get()) _rectTransform = sceneObject()->GetComponent<engine::RectTransform>();
  return _rectTransform.Get();
}

void LV_DragBtn::on_pointer_down(engine::PointerEventData& e) {
  if (_isPress) return;
  engine::Button::on_pointer_down(e);
  _isPress = true;
  // Cleared on the next press and not on release, because the click handler still has to read it.
  _isMove = false;
  _pointerId = e.pointer_id;
  const engine::Vector3 p = transform()->position();
  _pos = {p.x, p.y};
}

void LV_DragBtn::on_drag(engine::PointerEventData& e) {
  if (!_isPress || e.pointer_id != _pointerId) return;
  _isMove = true;
  const engine::Vector3 from = GameUtil::TransformScreenPos_To_UIWorldPos(e.press_position);
  const engine::Vector3 to = GameUtil::TransformScreenPos_To_UIWorldPos(e.position);
  const engine::Vector3 d = GameUtil::TransformWorldPos_To_UIWorldPos(to - from, GameUtil::GetUICamera());
  // Offsets add to the stored start, not the current position: from x = 100, travels of 10 and
  // then 30 give 110 and 130.
  transform()->SetPosition({_pos.x + d.x, _pos.y + d.y, 0.f});
}

void LV_DragBtn::on_pointer_up(engine::PointerEventData& e) {
  if (!_isPress || e.pointer_id != _pointerId) return;
  _isPress = false;
  // Only the pressed tint is reset here; whether the press clicks is decided by on_pointer_click.
  engine::Button::on_pointer_up(e);
}

void LV_DragBtn::on_pointer_click(engine::PointerEventData& e) {
  if (_isMove) return;
  engine::Button::on_pointer_click(e);
}
