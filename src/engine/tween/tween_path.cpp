/*
 * Walks a path by distance rather than by curve parameter. build() must run first: it joins the
 * start to the way points and fills two parallel arrays, one of parameters and one of the length
 * travelled up to each. point_at() turns a fraction into a target length, searches the second
 * array for it and blends between the neighbouring samples. Both go through segment_point(), so
 * lookups land on the same curve that was measured.
 */
#include "engine/tween/tween_path.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Distance(const PathPoint& a, const PathPoint& b) {
  const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

// Clamping the resolution to at least 1 keeps the division by steps in build() away from zero.
TweenPath::TweenPath(PathType type, std::vector<PathPoint> points, int resolution)
    : type_(type), way_points_(std::move(points)), resolution_(std::max(1, resolution)) {}

void TweenPath::build(const PathPoint& start) {
  points_.clear();
  points_.push_back(start);
  points_.insert(points_.end(), way_points_.begin(), way_points_.end());
  sample_param_.clear();
  sample_length_.clear();
  length_ = 0.f;
  // The entry at parameter 0 and length 0 gives the first measured sample a predecessor to
  // interpolate from.
  sample_param_.push_back(0.f);
  sample_length_.push_back(0.f);
  // A straight segment is its own chord, so one sample measures it exactly.
  const int steps = type_ == PathType::Linear ? 1 : resolution_;
  for (size_t seg = 0; seg + 1 < points_.size(); ++seg) {
    PathPoint prev = points_[seg];
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      const PathPoint p = segment_point(seg, t);
      const float d = Distance(prev, p);
      // Zero-length pieces add no sample, so they take no time.
      if (d > 0.f) {
        length_ += d;
        // Segment and t share one number: segment 2 at t 0.3 is stored as 2.3, and its end, 3.0,
        // is also the start of segment 3.
        sample_param_.push_back(static_cast<float>(seg) + t);
        sample_length_.push_back(length_);
      }
      prev = p;
    }
  }
}

PathPoint TweenPath::segment_point(size_t seg, float t) const {
  const PathPoint& p1 = points_[seg];
  const PathPoint& p2 = points_[seg + 1];
  if (type_ == PathType::Linear) {
    return {p1[0] + (p2[0] - p1[0]) * t, p1[1] + (p2[1] - p1[1]) * t, p1[2] + (p2[2] - p1[2]) * t};
  }
  // Uniform Catmull-Rom; the end points are doubled so the curve passes through every point.
  const PathPoint& p0 = seg == 0 ? p1 : points_[seg - 1];
  const PathPoint& p3 = seg + 2 < points_.size() ? points_[seg + 2] : p2;
  const float t2 = t * t, t3 = t2 * t;
  PathPoint out{};
  for (int k = 0; k < 3; ++k) {
    out[k] = 0.5f * ((2.f * p1[k]) + (-p0[k] + p2[k]) * t + (2.f * p0[k] - 5.f * p1[k] + 4.f * p2[k] - p3[k]) * t2 +
                     (-p0[k] + 3.f * p1[k] - 3.f * p2[k] + p3[k]) * t3);
  }
  return out;
}

PathPoint TweenPath::point_at(float fraction) const {
  if (points_.empty()) return {};
  // With no way points, or all points coinciding, there is no length to divide up, so the last
  // point stands for every fraction.
  if (length_ <= 0.f || points_.size() < 2) return points_.back();
  fraction = std::clamp(fraction, 0.f, 1.f);
  const float target = fraction * length_;
  // Finds the first sample at or beyond the target. With lengths 0, 3, 7 and fraction 0.5, the
  // target is 3.5, the sample found is index 2, and k is (3.5 - 3) / 4 = 0.125.
  const auto it = std::lower_bound(sample_length_.begin(), sample_length_.end(), target);
  if (it == sample_length_.begin()) return points_.front();
  if (it == sample_length_.end()) return points_.back();
  const size_t i = static_cast<size_t>(it - sample_length_.begin());
  const float l0 = sample_length_[i - 1], l1 = sample_length_[i];
  const float k = l1 > l0 ? (target - l0) / (l1 - l0) : 1.f;
  // Interpolate along the chord between the two samples (the chords are what was measured).
  auto at_param = [&](float param) {
    size_t seg = static_cast<size_t>(param);
    float t = param - static_cast<float>(seg);
    // The final sample's parameter names a segment that does not exist. With three points it is
    // 2.0, which is mapped to segment 1 at t = 1.
    if (seg + 1 >= points_.size()) {
      seg = points_.size() - 2;
      t = 1.f;
    }
    return segment_point(seg, t);
  };
  const PathPoint a = at_param(sample_param_[i - 1]);
  const PathPoint b = at_param(sample_param_[i]);
  return {a[0] + (b[0] - a[0]) * k, a[1] + (b[1] - a[1]) * k, a[2] + (b[2] - a[2]) * k};
}

}  // namespace engine
