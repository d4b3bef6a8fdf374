/*
 * Captures the normal sprite and scale once, on wake or on the first selection, then swaps sprite
 * and scale together whenever the selected flag really changes.
 */
#include "ui/widgets/LVSpState.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

void LVSpState::Init() {
  if (m_IsInit) return;
  m_IsInit = true;
  if (!targetSprite.Get()) targetSprite = sceneObject()->GetComponent<engine::Image>();
  if (engine::Image* img = targetSprite.Get()) sprite_Normal = img->sprite();
  scale_Normal = transform()->localScale();
}

void LVSpState::SetIsSelect(bool v) {
  // Selection can come before Awake, so the normal look is captured before Apply overwrites it.
  Init();
  if (v == m_IsSelected) return;
  m_IsSelected = v;
  Apply();
}

void LVSpState::Apply() {
  if (engine::Image* img = targetSprite.Get()) img->set_sprite(m_IsSelected ? sprite_Selected : sprite_Normal);
  transform()->SetLocalScale(m_IsSelected ? scale_selected : scale_Normal);
}
