#pragma once

#include <vector>

#include "engine/canvas/image.h"
#include "engine/fx/particle_emitter.h"

namespace engine {

class ParticleSystem;

// Draws the particles of the ParticleSystem on its object as copies of its sprite on the canvas: `count` particles
// leave the centre, spread over the emission time (again each period while the system loops), fly out at `speed`
// units a second in seeded directions all round, shrink to half of `size` and fade over the system's
// startLifetime. They come from the same seeded emitter as the world's particles (`Emitter`), flat on the canvas.
// Nothing is drawn while the system has no particles; a frame is a pure function of the system's clock.
class ParticleSprites : public Image {
 public:
  int count = 16;
  float speed = 320.f;
  float size = 48.f;

  // The particles alive now (what the last mesh drew).
  int aliveCount() const { return alive_; }
  // The emitter these settings and the system's make: one burst particle, then the rest evenly over the duration.
  static ParticleEmitter Emitter(const ParticleSystem& system, int count, float speed, float size);

 protected:
  void on_populate_mesh(UiMesh& mesh) override;
  bool mesh_stale() override;

 private:
  ParticleSystem* System() const;
  int alive_ = 0;
  float drawnAt_ = -1.f;
  std::vector<ParticleEmitter::Particle> particles_;
};

}  // namespace engine
