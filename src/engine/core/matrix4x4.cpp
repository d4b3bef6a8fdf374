/*
 * Builds transform and projection matrices, multiplies them with each other and with vectors, and
 * inverts them. The builders start from the identity of a default Matrix4x4, so cells they do not
 * write keep its 0 or 1. Vectors are columns, so in a product the right-hand matrix acts first.
 * The methods return new values and leave their operands unchanged.
 */
#include "engine/core/matrix4x4.h"

#include <cmath>

namespace engine {

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
  Matrix4x4 r;
  r.m[0][3] = t.x;
  r.m[1][3] = t.y;
  r.m[2][3] = t.z;
  return r;
}

// Expects a unit quaternion; otherwise the result is no pure rotation. With z = w = 0.7071, a
// quarter turn about z, m[0][0] is 0 and m[1][0] is 1, so the x axis turns into y.
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
  float x = q.x, y = q.y, z = q.z, w = q.w;
  Matrix4x4 r;
  r.m[0][0] = 1 - 2 * (y * y + z * z);
  r.m[0][1] = 2 * (x * y - w * z);
  r.m[0][2] = 2 * (x * z + w * y);
  r.m[1][0] = 2 * (x * y + w * z);
  r.m[1][1] = 1 - 2 * (x * x + z * z);
  r.m[1][2] = 2 * (y * z - w * x);
  r.m[2][0] = 2 * (x * z - w * y);
  r.m[2][1] = 2 * (y * z + w * x);
  r.m[2][2] = 1 - 2 * (x * x + y * y);
  return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
  Matrix4x4 r;
  r.m[0][0] = s.x;
  r.m[1][1] = s.y;
  r.m[2][2] = s.z;
  return r;
}

// Scaling the columns of the rotation equals Rotate(q) * Scale(s) without a full product.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
  Matrix4x4 r = Rotate(q);
  for (int i = 0; i < 3; ++i) {
    r.m[i][0] *= s.x;
    r.m[i][1] *= s.y;
    r.m[i][2] *= s.z;
  }
  r.m[0][3] = t.x;
  r.m[1][3] = t.y;
  r.m[2][3] = t.z;
  return r;
}

// Maps the box to -1..1 on each axis, looking down -z. With l = 0 and r = 4 the x scale is 0.5 and
// the offset -1, so 0 goes to -1 and 4 to 1. Opposite planes must differ, or the divisions are by
// zero.
Matrix4x4 Matrix4x4::Ortho(float l, float r, float b, float t, float n, float f) {
  Matrix4x4 o;
  o.m[0][0] = 2 / (r - l);
  o.m[1][1] = 2 / (t - b);
  o.m[2][2] = -2 / (f - n);
  o.m[0][3] = -(r + l) / (r - l);
  o.m[1][3] = -(t + b) / (t - b);
  o.m[2][3] = -(f + n) / (f - n);
  return o;
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float n, float f) {
  // Dividing by 360 halves the angle and converts it to radians in one step: 90 degrees gives tan
  // 45 = 1.
  float c = 1.f / std::tan(fov * 3.14159265358979323846f / 360.f);
  Matrix4x4 p;
  p.m[0][0] = c / aspect;
  p.m[1][1] = c;
  p.m[2][2] = -(f + n) / (f - n);
  p.m[2][3] = -2 * f * n / (f - n);
  // Puts -z into w for the later divide. With n = 1 and f = 3, z = -1 gives -1 / 1 = -1 and z = -3
  // gives 3 / 3 = 1.
  p.m[3][2] = -1;
  p.m[3][3] = 0;
  return p;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += m[i][k] * o.m[k][j];
      r.m[i][j] = s;
    }
  return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
  float in[4] = {v.x, v.y, v.z, v.w}, out[4];
  for (int i = 0; i < 4; ++i) out[i] = m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2] + m[i][3] * in[3];
  return {out[0], out[1], out[2], out[3]};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  Vector4 r = *this * Vector4{p, 1};
  float w = r.w == 0 ? 1 : r.w;
  return {r.x / w, r.y / w, r.z / w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
          m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
          m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix4x4 Matrix4x4::Transpose() const {
  Matrix4x4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.m[i][j] = m[j][i];
  return r;
}

Matrix4x4 Matrix4x4::Inverse() const {
  // Gauss-Jordan with partial pivoting, in double for stability.
  double a[4][8];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      a[i][j] = m[i][j];
      a[i][j + 4] = i == j ? 1 : 0;
    }
  for (int c = 0; c < 4; ++c) {
    int p = c;
    for (int r = c + 1; r < 4; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
    // Even the largest entry left in the column is practically zero, so the matrix counts as
    // singular. The limit is absolute, not relative to the size of the entries.
    if (std::fabs(a[p][c]) < 1e-12) return Identity();
    if (p != c)
      for (int j = 0; j < 8; ++j) std::swap(a[p][j], a[c][j]);
    double inv = 1.0 / a[c][c];
    for (int j = 0; j < 8; ++j) a[c][j] *= inv;
    for (int r = 0; r < 4; ++r)
      if (r != c) {
        // Saved first, since the loop overwrites a[r][c] when j reaches c.
        double f = a[r][c];
        for (int j = 0; j < 8; ++j) a[r][j] -= f * a[c][j];
      }
  }
  Matrix4x4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.m[i][j] = static_cast<float>(a[i][j + 4]);
  return r;
}

bool Matrix4x4::operator==(const Matrix4x4& o) const {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      if (m[i][j] != o.m[i][j]) return false;
  return true;
}

}  // namespace engine
