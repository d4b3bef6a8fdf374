/*
 * Pointer events only set one of two direction flags; Update then moves the scale a step each
 * frame until Step reports arrival. Press and release cancel each other, so an early release turns
 * back from the scale reached so far.
 */
#include "ui/widgets/LV_BtnClickScale.h"

#include "engine/core/time.h"

void LV_BtnClickScale::Start() {
  if (!scaleTar.Get()) scaleTar = transform();
}

void LV_BtnClickScale::on_pointer_down(engine::PointerEventData&) {
  scalingDown = true;
  scalingUp = false;
}

void LV_BtnClickScale::on_pointer_up(engine::PointerEventData&) {
  scalingDown = false;
  scalingUp = true;
}

bool LV_BtnClickScale::Step(float to, float direction) {
  engine::Transform* t = scaleTar.Get();
  if (!t) return true;
  if (smooth <= 0.f) {
    t->SetLocalScale({to, to, to});
    return true;
  }
  const float d = static_cast<float>(engine::Time::Delta()) * smooth * direction;
  engine::Vector3 s = t->localScale();
  s = {s.x + d, s.y + d, s.z + d};
  // Overshoot snaps to the target: with smooth 1 and a 0.1 s frame, 1 - 0.1 = 0.9 passes 0.95 and
  // is set to 0.95.
  if ((direction < 0.f && s.x <= to) || (direction > 0.f && s.x >= to)) {
    t->SetLocalScale({to, to, to});
    return true;
  }
  t->SetLocalScale(s);
  return false;
}

void LV_BtnClickScale::Update() {
  if (scalingDown) {
    if (Step(clickDownScale, -1.f)) scalingDown = false;
  } else if (scalingUp) {
    if (Step(normalScale, 1.f)) scalingUp = false;
  }
}
