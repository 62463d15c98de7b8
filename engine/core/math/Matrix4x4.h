/*
 * Sixteen floats that start as identity, with the operations to build, combine, apply and invert
 * them.
 */
#pragma once
#include <array>

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"

// Column-major 4x4 matrix: m[column][row]; points are column vectors.
struct Matrix4x4 {
  // Each inner group is one column, so a translation sits in m[3], not in the last element of each
  // group.
  std::array<std::array<float, 4>, 4> m{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

  static Matrix4x4 Identity() { return {}; }
  static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
  static Matrix4x4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
  static Matrix4x4 Orthographic(float left, float right, float bottom, float top, float zNear, float zFar);

  // The arguments swap on the way to storage: (0, 3) reads m[3][0], the x translation.
  float operator()(int row, int col) const { return m[col][row]; }
  float& operator()(int row, int col) { return m[col][row]; }
  Matrix4x4 operator*(const Matrix4x4& o) const;
  Vector4 operator*(Vector4 v) const;
  Vector3 MultiplyPoint(Vector3 p) const;  // affine: ignores the projective row
  Vector3 MultiplyVector(Vector3 v) const;
  Vector3 GetColumn3(int c) const { return {m[c][0], m[c][1], m[c][2]}; }
  Matrix4x4 Inverse() const;
  float Determinant3x3() const;
  // Sixteen floats, column after column, valid while this matrix lives.
  const float* Data() const { return &m[0][0]; }
};
