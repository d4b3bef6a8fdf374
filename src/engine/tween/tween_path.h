#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace engine {

using PathPoint = std::array<float, 3>;

enum class PathType { Linear, CatmullRom };

// A path through way points, walked at constant speed: a fraction f of the way is f of the path's length. Segments of
// zero length take no time. Catmull-Rom segments are measured by `resolution` chords each.
class TweenPath {
 public:
  static constexpr int kDefaultResolution = 10;

  TweenPath() = default;
  TweenPath(PathType type, std::vector<PathPoint> points, int resolution = kDefaultResolution);

  // The path starts at `start` (the target's position when the tween starts), then visits the way points.
  void build(const PathPoint& start);
  PathPoint point_at(float fraction) const;
  float length() const { return length_; }
  const std::vector<PathPoint>& points() const { return points_; }
  PathType type() const { return type_; }

 private:
  PathPoint segment_point(std::size_t segment, float t) const;

  PathType type_ = PathType::Linear;
  std::vector<PathPoint> way_points_;
  std::vector<PathPoint> points_;  // start + way points
  int resolution_ = kDefaultResolution;
  // Arc-length table: sample positions (segment index + t) and the path length up to each.
  std::vector<float> sample_param_;
  std::vector<float> sample_length_;
  float length_ = 0.f;
};

}  // namespace engine
