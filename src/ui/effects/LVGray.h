#pragma once

#include "engine/canvas/graphic.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/render/material.h"

// Greys a graphic ("Game/UI/UIGray", no properties) through one material shared by every instance: made by the
// first and kept for the app's run. Enabled with useGray on, the graphic takes the shared material; off or disabled,
// it gets none. No pre-render work.
class LVGray : public engine::Behaviour {
 public:
  engine::Handle<engine::Graphic> m_Graphic;
  bool m_UseGray = true;

  bool useGray() const { return m_UseGray; }
  // Applied at once when changed.
  void set_useGray(bool use);
  // The shared material (made when missing); none when the program is missing.
  static const engine::MaterialPtr& SharedMaterial();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ApplyToGraphic(bool gray);
};
