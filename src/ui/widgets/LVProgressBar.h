#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

// A marker moved between two points by a 0..1 value.
class LVProgressBar : public engine::Behaviour {
 public:
  engine::Handle<engine::Transform> foreground;
  engine::Handle<engine::Transform> progressStartPos;
  engine::Handle<engine::Transform> progressEndPos;

  float value() const { return m_ProgressValue; }
  // Clamped to 0..1; without all three transforms the value is stored and nothing moves.
  void set_value(float v);

 private:
  float m_ProgressValue = -1.f;  // so the first value always applies
};
