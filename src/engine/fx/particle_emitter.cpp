/*
 * Computes the particles alive at a given time directly from the settings and a hash, with no
 * state carried from frame to frame. Evaluate works out each particle's latest birth, its age, and
 * from these its direction, distance, size and alpha; Reach bounds the result for culling.
 */
#include "engine/fx/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace engine {
namespace {

// A well-mixed 32-bit hash (the finaliser of MurmurHash3), so that neighbouring indices give unrelated values.
std::uint32_t Mix(std::uint32_t h) {
  h ^= h >> 16;
  h *= 0x85ebca6bu;
  h ^= h >> 13;
  h *= 0xc2b2ae35u;
  h ^= h >> 16;
  return h;
}
// The top 24 bits of the hash divided by 2^24 fit a float exactly and stay in [0, 1). `lane`
// separates the draws of one particle: 1 and 2 give the direction, 3 the speed.
float Unit(std::uint32_t seed, int i, std::uint32_t lane) {
  return static_cast<float>(Mix(seed * 0x9e3779b9u + static_cast<std::uint32_t>(i) * 0x632be5abu + lane) >> 8) /
         16777216.0f;
}

}  // namespace

void ParticleEmitter::Evaluate(float time, float emittedUntil, std::vector<Particle>& out) const {
  out.clear();
  // The negated comparisons also turn away NaN, which a plain `time < 0` would let through.
  if (!(time >= 0) || !(lifetime > 0)) return;
  if (!(emittedUntil <= time)) emittedUntil = time;
  const int fromRate = rate > 0 && emitFor > 0 ? static_cast<int>(std::floor(emitFor * rate)) : 0;
  const int total = std::min(std::max(burst, 0) + fromRate, std::max(maxParticles, 0));
  const float cone = std::clamp(coneAngle, 0.0f, 180.0f) * mathf::kDeg2Rad;
  for (int i = 0; i < total; ++i) {
    float born = i < burst ? 0.0f : static_cast<float>(i - burst + 1) / rate;
    if (born > emittedUntil) continue;
    // Moves the birth to its latest repeat: born at 1 with a period of 4 and emission until 10
    // gives 1 + 2 * 4 = 9.
    if (loopEvery > 0) born += std::floor((emittedUntil - born) / loopEvery) * loopEvery;
    const float age = time - born;
    if (age < 0 || age >= lifetime) continue;
    Vector3 dir;
    if (flat) {
      // Uniform over the arc within the cone on either side of +y.
      const float a = (2.0f * Unit(seed, i, 1) - 1.0f) * cone;
      dir = {std::sin(a), std::cos(a), 0};
    } else {
      // Uniform over the cap of the sphere within the cone: cos(theta) uniform in [cos(cone), 1].
      const float cosT = 1.0f - Unit(seed, i, 1) * (1.0f - std::cos(cone));
      const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
      const float phi = Unit(seed, i, 2) * 2.0f * mathf::kPi;
      dir = {sinT * std::cos(phi), cosT, sinT * std::sin(phi)};
    }
    const float s = speed * (1.0f + speedJitter * (2.0f * Unit(seed, i, 3) - 1.0f));
    const float t = age / lifetime;
    Particle p;
    p.travel = dir * (s * age);
    p.fall = gravity * (0.5f * age * age);
    p.size = startSize + (endSize - startSize) * t;
    p.alpha = startAlpha + (endAlpha - startAlpha) * t;
    p.age = age;
    out.push_back(p);
  }
}

// The sum of the longest flight, fall and size is used on all three axes, so the box holds however
// the emitter is turned.
Vector3 ParticleEmitter::Reach() const {
  const float far = std::fabs(speed) * (1.0f + std::fabs(speedJitter)) * lifetime;
  const float fall = 0.5f * lifetime * lifetime;
  const float size = std::max(std::fabs(startSize), std::fabs(endSize));
  const float g = std::sqrt(gravity.x * gravity.x + gravity.y * gravity.y + gravity.z * gravity.z) * fall;
  return {far + g + size, far + g + size, far + g + size};
}

}  // namespace engine
