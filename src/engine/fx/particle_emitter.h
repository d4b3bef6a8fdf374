#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/vector.h"

namespace engine {

// A small seeded emitter whose particles are a pure function of the time since it started: particle i is born at
// once (the first `burst`) or at (i - burst + 1) / rate seconds while `emitFor` lasts, leaves the origin along a
// direction within `coneAngle` degrees of the axis at speed * (1 +- speedJitter), falls by `gravity`, and over its
// `lifetime` goes from startSize to endSize and from startAlpha to endAlpha. Each particle's direction and speed come
// from a hash of (seed, i), so the same seed gives the same particles at the same time on every run. The canvas
// particles and the world's share it: a flat emitter keeps its directions in its xy plane (a burst on a canvas), and
// a looping one bears each particle again every `loopEvery` seconds.
struct ParticleEmitter {
  int burst = 12;
  float rate = 0;     // particles a second after the burst
  float emitFor = 0;  // seconds the rate emits
  float lifetime = 1.0f;
  float speed = 2.0f;
  float speedJitter = 0.3f;
  float coneAngle = 35.0f;
  float startSize = 0.3f, endSize = 0.1f;
  float startAlpha = 1.0f, endAlpha = 0.0f;
  Vector3 gravity{0, -3, 0};
  std::uint32_t seed = 1;
  int maxParticles = 256;
  bool flat = false;    // directions within coneAngle of +y in the xy plane, not in a cone about +y
  float loopEvery = 0;  // > 0: each particle is born again this often; only its latest birth is shown

  struct Particle {
    Vector3 travel;  // flown from the origin, in the emitter's frame (the cone's axis is its +y)
    Vector3 fall;    // fallen by gravity, in the frame gravity is given in (the world's, for a world emitter)
    float size = 0, alpha = 0, age = 0;
  };
  // The particles alive `time` seconds after the start (ages 0 <= age < lifetime), in birth order.
  void Evaluate(float time, std::vector<Particle>& out) const { Evaluate(time, time, out); }
  // The same, with births only up to `emittedUntil` (a stopped system's particles fly on, no new ones come).
  void Evaluate(float time, float emittedUntil, std::vector<Particle>& out) const;
  // Every particle's travel + fall stays inside this half-size around the origin, in any frame.
  Vector3 Reach() const;
};

}  // namespace engine
