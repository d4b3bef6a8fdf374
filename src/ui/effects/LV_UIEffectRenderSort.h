#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/fx/particle_system.h"
#include "ui/LV_RenderSort.h"

// Lets the window depth ordering set a particle renderer's sorting order like a canvas's.
class LV_UIEffectRenderSort : public engine::Behaviour, public LV_RenderSort {
 public:
  // The particle renderer's order, 0 without one; a write without one is ignored.
  int sortingOrder() const override;
  void set_sortingOrder(int order) override;
  void Awake() override { Init(); }

 private:
  void Init() const;

  mutable engine::Handle<engine::ParticleSystem> m_PSRenderer;
  mutable bool m_IsInit = false;
};
