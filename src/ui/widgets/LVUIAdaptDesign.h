#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/vector.h"

// Places its object at its design position scaled to the screen: x by the width, y by the height.
class LVUIAdaptDesign : public engine::Behaviour {
 public:
  bool adaptX = true;
  bool adaptY = true;

  engine::Vector2 designPos() const { return m_DesignPos; }
  void Awake() override;

 private:
  engine::Vector2 m_DesignPos;
};
