#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/render/sprite_renderer.h"

// Scales a sprite object to its sprite: a sprite w pixels wide is drawn 100 units wide whatever its resolution.
// No code refers to it; the templates put it where a sprite needs it.
class SetMatTexFromAtlas : public engine::Behaviour {
 public:
  engine::Handle<engine::SpriteRenderer> targetSp;

  void Awake() override;
};
