/*
 * Turns uv coordinates and their screen derivatives into a filtered colour. Sample computes
 * lambda, SampleLambda picks one level or a blend of two, and SampleLevel applies scale and offset
 * and reads the texels. An empty image gives the missing colour from any of the three.
 */
#include "engine/render/sampler.h"

#include <algorithm>

namespace engine {

const float kByteToFloat[256] = {
#define BV(i) static_cast<float>(i) / 255.0f
#define B4(i) BV(i), BV(i + 1), BV(i + 2), BV(i + 3)
#define B16(i) B4(i), B4(i + 4), B4(i + 8), B4(i + 12)
#define B64(i) B16(i), B16(i + 16), B16(i + 32), B16(i + 48)
    B64(0), B64(64), B64(128), B64(192)
#undef B64
#undef B16
#undef B4
#undef BV
};

float Sampler::Lambda(float dudx, float dvdx, float dudy, float dvdy) const {
  const float w = static_cast<float>(image.width) * scaleU, h = static_cast<float>(image.height) * scaleV;
  const float fx = std::max(std::fabs(dudx * w), std::fabs(dvdx * h));
  const float fy = std::max(std::fabs(dudy * w), std::fabs(dvdy * h));
  const float footprint = std::max(fx, fy);
  // With a width of 256, unit scale and dudx = 1/64 as the largest term, the footprint is 4 texels
  // and lambda is 2. A zero footprint skips log2, and the large negative value selects level 0.
  return footprint > 0 ? std::log2(footprint) : -1000.0f;
}

Color Sampler::SampleLevel(float u, float v, int level) const {
  if (image.empty()) return missing;
  level = std::clamp(level, 0, image.levels - 1);
  return sampling::SampleAt(sampling::LevelOf(image, level), u * scaleU + offsetU, v * scaleV + offsetV,
                            image.filter != FilterMode::Point);
}

Color Sampler::SampleLambda(float u, float v, float lambda) const {
  if (image.empty()) return missing;
  if (image.levels <= 1 || lambda <= 0) return SampleLevel(u, v, 0);
  if (image.filter != FilterMode::Trilinear) return SampleLevel(u, v, static_cast<int>(std::lround(lambda)));
  const int lo = static_cast<int>(std::floor(lambda));
  if (lo >= image.levels - 1) return SampleLevel(u, v, image.levels - 1);
  // Lambda 1.25 gives lo = 1 and t = 0.25, so level 2 counts for a quarter.
  const float t = lambda - static_cast<float>(lo);
  const Color a = SampleLevel(u, v, lo), b = SampleLevel(u, v, lo + 1);
  return Lerp(a, b, t);
}

Color Sampler::Sample(float u, float v, float dudx, float dvdx, float dudy, float dvdy) const {
  if (image.empty()) return missing;
  if (image.levels <= 1) return SampleLevel(u, v, 0);
  return SampleLambda(u, v, Lambda(dudx, dvdx, dudy, dvdy));
}

}  // namespace engine
