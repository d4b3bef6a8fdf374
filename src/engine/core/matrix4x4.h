#pragma once

#include "engine/core/quaternion.h"
#include "engine/core/vector.h"

namespace engine {

// Column-vector 4x4 matrix, stored row-major: m[row][col]; p' = M * p.
struct Matrix4x4 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static Matrix4x4 Identity() { return {}; }
  static Matrix4x4 Translate(Vector3 t);
  static Matrix4x4 Rotate(Quaternion q);
  static Matrix4x4 Scale(Vector3 s);
  // Translation * Rotation * Scale.
  static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float near, float far);
  static Matrix4x4 Perspective(float fov_degrees, float aspect, float near, float far);

  Matrix4x4 operator*(const Matrix4x4& o) const;
  Vector4 operator*(Vector4 v) const;
  Vector3 MultiplyPoint(Vector3 p) const;     // with the projective divide
  Vector3 MultiplyPoint3x4(Vector3 p) const;  // affine only
  Vector3 MultiplyVector(Vector3 v) const;    // no translation
  Matrix4x4 Inverse() const;                  // identity when singular
  Matrix4x4 Transpose() const;
  Vector3 GetPosition() const { return {m[0][3], m[1][3], m[2][3]}; }
  bool operator==(const Matrix4x4& o) const;
};

}  // namespace engine
