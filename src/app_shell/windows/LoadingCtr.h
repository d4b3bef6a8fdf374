#pragma once

#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/fx/particle_system.h"

// The loading windows' bar: a filled image whose amount is the progress and a cursor riding on its front edge. The
// cursor is a sibling of the bar, so the bar's anchored x (its centre) and the cursor's local x share one origin.
class LoadingCtr : public engine::Behaviour {
 public:
  static constexpr int kDefaultPercentWidth = 467;

  engine::Handle<engine::Image> m_percent;
  engine::Handle<engine::RectTransform> m_percetnRect;
  engine::Handle<engine::Transform> m_cursorRect;
  engine::Handle<engine::ParticleSystem> m_particleHeadImg;
  engine::Handle<engine::ParticleSystem> m_perticleCursor;
  int percentWidth = kDefaultPercentWidth;

  // The start step: plays both effects and resets the bar. The engine runs it once; every loading window runs it
  // again before it shows.
  void Start() override;
  // The bar at 0: the cursor at its start, the fill empty.
  void Reset();
  // `per` clamped to 0..1: the fill amount and the cursor at that share of the bar's length.
  void SetPercent(float per);

  float begingPosX() const { return m_begingPosX; }

 private:
  void MoveCursorTo(float x);

  float m_begingPosX = 0.f;
};
