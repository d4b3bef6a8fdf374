#pragma once

#include "engine/canvas/image.h"

namespace engine {

class ParticleSystem;

// Draws the particles of the ParticleSystem on its object as copies of its sprite on the canvas: `count` particles
// leave the centre, spread over the emission time, fly out at `speed` units a second in evenly turned directions,
// shrink to half of `size` and fade over the system's startLifetime. Nothing is drawn while the system has no
// particles. The particles are a pure function of the system's clock, so a frame is reproducible.
class ParticleSprites : public Image {
 public:
  int count = 16;
  float speed = 320.f;
  float size = 48.f;

  // The particles alive now (what the last mesh drew).
  int aliveCount() const { return alive_; }

 protected:
  void on_populate_mesh(UiMesh& mesh) override;
  bool mesh_stale() override;

 private:
  ParticleSystem* System() const;
  int alive_ = 0;
  float drawnAt_ = -1.f;
};

}  // namespace engine
