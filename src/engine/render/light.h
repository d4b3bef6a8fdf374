#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/render/color.h"

namespace engine {

enum class LightType { Directional = 0, Point = 1 };

// A light the lit program adds up per vertex. Directional: shines along its object's forward axis, everywhere alike.
// Point: from its object's position, falling off to nothing at `range` units. Its strength is color * intensity.
class Light : public Behaviour {
 public:
  LightType type = LightType::Directional;
  Color color = Color::White();
  float intensity = 1.0f;
  float range = 10.0f;

  Light();
  ~Light() override;
  // Every light that shines now (active and enabled, not being destroyed), in creation order.
  static std::vector<const Light*> Shining();
};

// The ambient colour of the scene it belongs to: what a lit surface shows with no light on it. Several add up; with
// none there is no ambient light.
class AmbientLight : public Behaviour {
 public:
  Color color{0.4f, 0.4f, 0.4f, 1.0f};

  AmbientLight();
  ~AmbientLight() override;
  // The sum of every ambient that shines now (alpha 1).
  static Color Total();
};

}  // namespace engine
