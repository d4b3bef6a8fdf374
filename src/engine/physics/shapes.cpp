/*
 * Tests world-space boxes and capsules for overlap and works out a push that moves the first shape
 * clear. Overlap() chooses by shape kind: box pairs use separating axes, capsule pairs use the
 * nearest points of their segments, and mixed pairs reduce the capsule to a sphere at its segment
 * point nearest the box. push may be null, and is written only when the shapes overlap.
 */
#include "engine/physics/shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::shapes {
namespace {

// Segment code compares this with squared lengths, so segments up to 0.001 long count as points;
// contact code compares it with plain distances.
constexpr float kEps = 1e-6f;

float Clamp(float v, float lo, float hi) { return std::max(lo, std::min(hi, v)); }

// Closest points between segments p1q1 and p2q2 (Ericson, Real-Time Collision Detection 5.1.9).
void ClosestBetweenSegments(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& c1, Vector3& c2) {
  const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = Vector3::Dot(d1, d1), e = Vector3::Dot(d2, d2), f = Vector3::Dot(d2, r);
  float s = 0, t = 0;
  if (a <= kEps && e <= kEps) {
  } else if (a <= kEps) {
    t = Clamp(f / e, 0, 1);
  } else {
    const float c = Vector3::Dot(d1, r);
    if (e <= kEps) {
      s = Clamp(-c / a, 0, 1);
    } else {
      const float b = Vector3::Dot(d1, d2), denom = a * e - b * b;
      // denom is zero for parallel segments, which have no single crossing point to solve for, so
      // s starts at 0.
      s = denom != 0 ? Clamp((b * f - c * e) / denom, 0, 1) : 0;
      // This t is the best match for s. If it falls outside 0..1 it is clamped to that end and s
      // is solved again, since the earlier s no longer fits.
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = Clamp(-c / a, 0, 1);
      } else if (t > 1) {
        t = 1;
        s = Clamp((b - c) / a, 0, 1);
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
}

// Sphere (c, r) against a box; push moves the sphere out.
bool SphereBox(Vector3 c, float r, const Box& box, Vector3* push) {
  const Vector3 q = ClosestPointOnBox(box, c);
  const Vector3 d = c - q;
  const float dist2 = d.SqrMagnitude();
  if (dist2 > r * r) return false;
  if (!push) return true;
  if (dist2 > kEps * kEps) {
    const float dist = std::sqrt(dist2);
    *push = d * ((r - dist) / dist);
    return true;
  }
  // The centre is inside: out through the nearest face.
  const Vector3 local = c - box.center;
  float best = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 3; ++i) {
    const float x = Vector3::Dot(local, box.axis[i]);
    // Leaving by this face takes the remaining depth plus the radius: half 1, x 0.8 and r 0.5 give
    // 0.7.
    const float depth = box.half[i] - std::fabs(x) + r;
    if (depth < best) {
      best = depth;
      *push = box.axis[i] * (x >= 0 ? depth : -depth);
    }
  }
  return true;
}

// The point of segment ab nearest the box (the distance to a convex set is convex along a segment).
Vector3 SegmentPointNearestBox(Vector3 a, Vector3 b, const Box& box) {
  float lo = 0, hi = 1;
  auto dist = [&](float t) {
    const Vector3 p = a + (b - a) * t;
    return (p - ClosestPointOnBox(box, p)).SqrMagnitude();
  };
  // Each round keeps two thirds of the range, so 40 rounds narrow it to about 1e-7 of the segment.
  for (int i = 0; i < 40; ++i) {
    const float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
    if (dist(m1) <= dist(m2)) {
      hi = m2;
    } else {
      lo = m1;
    }
  }
  return a + (b - a) * ((lo + hi) * 0.5f);
}

// Half the length of the box's shadow on a unit axis.
float Project(const Box& box, Vector3 axis) {
  return box.half[0] * std::fabs(Vector3::Dot(box.axis[0], axis)) +
         box.half[1] * std::fabs(Vector3::Dot(box.axis[1], axis)) +
         box.half[2] * std::fabs(Vector3::Dot(box.axis[2], axis));
}

// Separating axes: 3 + 3 face normals and the 9 edge cross products.
bool BoxBox(const Box& a, const Box& b, Vector3* push) {
  const Vector3 d = a.center - b.center;
  float best = std::numeric_limits<float>::infinity();
  Vector3 bestAxis;
  auto test = [&](Vector3 axis) {
    const float len = axis.Magnitude();
    if (len < 1e-5f) return true;  // parallel edges: covered by the face axes
    axis = axis / len;
    const float dist = Vector3::Dot(d, axis);
    // Half extents of 1 and 1 with centres 1.5 apart overlap by 0.5. A negative value on a single
    // axis proves the boxes apart.
    const float overlap = Project(a, axis) + Project(b, axis) - std::fabs(dist);
    if (overlap < 0) return false;
    if (overlap < best) {
      best = overlap;
      // Points from b towards a, so the push moves a away.
      bestAxis = dist >= 0 ? axis : -axis;
    }
    return true;
  };
  for (int i = 0; i < 3; ++i)
    if (!test(a.axis[i]) || !test(b.axis[i])) return false;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (!test(Vector3::Cross(a.axis[i], b.axis[j]))) return false;
  if (push) *push = bestAxis * best;
  return true;
}

bool CapsuleCapsule(const Capsule& p, const Capsule& q, Vector3* push) {
  Vector3 c1, c2;
  ClosestBetweenSegments(p.a, p.b, q.a, q.b, c1, c2);
  const Vector3 d = c1 - c2;
  const float r = p.radius + q.radius, dist2 = d.SqrMagnitude();
  if (dist2 > r * r) return false;
  if (push) {
    // Where the segments meet there is no direction to push along, so the first capsule goes
    // straight up by the summed radii.
    const float dist = std::sqrt(dist2);
    *push = dist > kEps ? d * ((r - dist) / dist) : Vector3{0, r, 0};
  }
  return true;
}

}  // namespace

Vector3 ClosestPointOnBox(const Box& box, Vector3 p) {
  const Vector3 d = p - box.center;
  Vector3 q = box.center;
  for (int i = 0; i < 3; ++i) q += box.axis[i] * Clamp(Vector3::Dot(d, box.axis[i]), -box.half[i], box.half[i]);
  return q;
}

Vector3 ClosestPointOnSegment(Vector3 a, Vector3 b, Vector3 p) {
  const Vector3 ab = b - a;
  const float len2 = ab.SqrMagnitude();
  // A segment this short would make the division below unstable, so it counts as the point a.
  if (len2 <= kEps) return a;
  return a + ab * Clamp(Vector3::Dot(p - a, ab) / len2, 0, 1);
}

bool Overlap(const Shape& first, const Shape& second, Vector3* push) {
  if (first.isBox && second.isBox) return BoxBox(first.box, second.box, push);
  if (!first.isBox && !second.isBox) return CapsuleCapsule(first.capsule, second.capsule, push);
  if (!first.isBox) {  // capsule or sphere against a box
    const Capsule& c = first.capsule;
    const Vector3 p = SegmentPointNearestBox(c.a, c.b, second.box);
    return SphereBox(p, c.radius, second.box, push);
  }
  const Capsule& c = second.capsule;
  const Vector3 p = SegmentPointNearestBox(c.a, c.b, first.box);
  Vector3 out;
  if (!SphereBox(p, c.radius, first.box, push ? &out : nullptr)) return false;
  // SphereBox moves the capsule, which is second here, so the sign flips to move the box instead.
  if (push) *push = -out;
  return true;
}

}  // namespace engine::shapes
