#pragma once

#include <vector>

#include "engine/fx/particle_emitter.h"
#include "engine/render/renderer.h"

namespace engine {

class ParticleSystem;

// Particles drawn in the world: the ParticleSystem on the same object keeps the clock (play, stop, alive), `emitter`
// says where its particles are at that clock, and each one is drawn as a quad facing the camera, `size` units wide,
// through slot 0's material with the vertex colour's alpha at the particle's alpha (a transparent program draws them
// over the room). The cone's axis is the object's up; gravity is in world space. Nothing is drawn while the system has
// no particles.
class ParticleRenderer final : public Renderer {
 public:
  ParticleEmitter emitter;
  Color color = Color::White();

  Bounds bounds() const override;
  void Draw(const Camera& camera) override;
  // The particles of the system's present clock (what Draw places), for tests and diagnostics.
  const std::vector<ParticleEmitter::Particle>& Current();

 private:
  ParticleSystem* System() const;
  std::vector<ParticleEmitter::Particle> particles_;
};

}  // namespace engine
