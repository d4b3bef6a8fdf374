/*
 * Builds, blends and applies rotations held as quaternions and converts them to and from degrees.
 * Euler and EulerAngles mirror each other and must keep the same axis order, or a round trip
 * breaks. Applying a rotation assumes unit length, so LookRotation and the linear path of Slerp
 * normalize their results, and input without a usable direction ends in Identity.
 */
#include "engine/core/quaternion.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.f;
constexpr float kRadToDeg = 180.f / 3.14159265358979323846f;

// fmod keeps the sign, so -90 stays -90 and the first correction makes it 270. Adding 360 to a
// tiny negative such as -1e-9 rounds to exactly 360 in float; the second correction turns that
// into 0.
float Wrap360(float degrees) {
  float r = std::fmod(degrees, 360.f);
  if (r < 0) r += 360.f;
  if (r >= 360.f) r -= 360.f;
  return r;
}

}  // namespace

Quaternion Quaternion::Euler(Vector3 d) {
  // q = qy * qx * qz: z is applied first, then x, then y. Computed in double so that a round trip through
  // EulerAngles stays within 1e-4 degrees.
  constexpr double k = 3.14159265358979323846 / 360.0;
  double cx = std::cos(d.x * k), sx = std::sin(d.x * k);
  double cy = std::cos(d.y * k), sy = std::sin(d.y * k);
  double cz = std::cos(d.z * k), sz = std::sin(d.z * k);
  // (qy * qx) then * qz, expanded.
  double yx_x = cy * sx, yx_y = sy * cx, yx_z = -sy * sx, yx_w = cy * cx;
  double x = yx_w * 0 + yx_x * cz + yx_y * sz - yx_z * 0;
  double y = yx_w * 0 + yx_y * cz + yx_z * 0 - yx_x * sz;
  double z = yx_w * sz + yx_z * cz + yx_x * 0 - yx_y * 0;
  double w = yx_w * cz - yx_x * 0 - yx_y * 0 - yx_z * sz;
  return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), static_cast<float>(w)};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.Normalized();
  if (n.SqrMagnitude() == 0) return Identity();
  float half = degrees * kDegToRad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.Normalized();
  if (f.SqrMagnitude() == 0) return Identity();
  Vector3 r = Vector3::Cross(up, f).Normalized();
  // An up parallel to forward gives no cross product, so Up stands in, or Right when forward is
  // itself nearly vertical.
  if (r.SqrMagnitude() == 0)
    r = Vector3::Cross(std::fabs(f.y) < 0.99f ? Vector3::Up() : Vector3::Right(), f).Normalized();
  Vector3 u = Vector3::Cross(f, r);
  // Columns r, u, f form the rotation matrix.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch divides by four times one component: w here, otherwise the one with the largest
  // diagonal entry, which keeps the divisor away from zero. Facing (0, 0, -1) with up (0, 1, 0)
  // gives the diagonal -1, 1, -1 and trace -1; the m11 branch gets s = 4 and y = 1, a half turn.
  if (trace > 0) {
    float s = std::sqrt(trace + 1.f) * 2.f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = std::clamp(t, 0.f, 1.f);
  float d = Dot(a, b);
  // q and -q are the same rotation; flipping b on a negative dot makes the blend take the shorter
  // arc.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Nearly equal rotations would divide by a sine close to zero below, so they are blended
  // linearly.
  if (d > 0.9995f) {
    Quaternion q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return q.Normalized();
  }
  float theta = std::acos(std::clamp(d, -1.f, 1.f));
  float s = std::sin(theta);
  float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

// The absolute value treats q and -q alike, and the cap keeps acos in its domain. Differences
// below about 0.16 degrees read as 0.
float Quaternion::Angle(Quaternion a, Quaternion b) {
  float d = std::min(std::fabs(Dot(a, b)), 1.f);
  return d > 1.f - 1e-6f ? 0.f : std::acos(d) * 2.f * kRadToDeg;
}

Vector3 Quaternion::EulerAngles() const {
  // Inverse of Euler(): with R = Ry * Rx * Rz, m12 = -sin(pitch).
  double qx = x, qy = y, qz = z, qw = w;
  double n = qx * qx + qy * qy + qz * qz + qw * qw;
  if (n > 0) {
    double inv = 1 / std::sqrt(n);
    qx *= inv, qy *= inv, qz *= inv, qw *= inv;
  }
  double m12 = 2 * (qy * qz - qw * qx);
  double m10 = 2 * (qx * qy + qw * qz);
  double m11 = 1 - 2 * (qx * qx + qz * qz);
  // atan2 against cos(pitch) stays accurate near +-90 degrees, where asin loses digits.
  double pitch = std::atan2(-m12, std::hypot(m10, m11));
  double yaw, roll;
  // Beyond this limit, with pitch within about 0.03 degrees of vertical, the factor cos(pitch)
  // shared by the entries for yaw and roll is nearly zero.
  if (std::fabs(m12) < 0.9999999) {
    double m02 = 2 * (qx * qz + qw * qy);
    double m22 = 1 - 2 * (qx * qx + qy * qy);
    yaw = std::atan2(m02, m22);
    roll = std::atan2(m10, m11);
  } else {
    // Gimbal lock: all of the rotation about the vertical is put in yaw.
    double m00 = 1 - 2 * (qy * qy + qz * qz);
    double m20 = 2 * (qx * qz - qw * qy);
    // At pitch 90 yaw and roll turn about the same line, so Euler(90, 30, 10) reads back as (90,
    // 20, 0).
    yaw = std::atan2(-m20, m00);
    roll = 0;
  }
  constexpr double k = 180.0 / 3.14159265358979323846;
  return {Wrap360(static_cast<float>(pitch * k)), Wrap360(static_cast<float>(yaw * k)),
          Wrap360(static_cast<float>(roll * k))};
}

Quaternion Quaternion::Normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-12f) return Identity();
  return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::operator*(Quaternion o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
          w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Expands q * v * inverse(q) into two cross products, which holds at unit length.
Vector3 Quaternion::operator*(Vector3 v) const {
  Vector3 u{x, y, z};
  Vector3 t = Vector3::Cross(u, v) * 2.f;
  return v + t * w + Vector3::Cross(u, t);
}

}  // namespace engine
