#pragma once

#include "engine/canvas/image.h"
#include "engine/canvas/sprite.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/vector.h"

// Selected and normal looks of an image: a sprite and a scale each; the normal look is the one it started with.
class LVSpState : public engine::Behaviour {
 public:
  engine::Handle<engine::Image> targetSprite;  // the image on its own object when left empty
  engine::SpritePtr sprite_Selected;
  engine::Vector3 scale_selected = engine::Vector3::One();

  bool IsSelect() const { return m_IsSelected; }
  void SetIsSelect(bool v);

  void Awake() override { Init(); }

 private:
  void Init();
  void Apply();

  engine::SpritePtr sprite_Normal;
  engine::Vector3 scale_Normal = engine::Vector3::One();
  bool m_IsInit = false;
  bool m_IsSelected = false;
};
