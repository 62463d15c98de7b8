/*
 * Builds transform and projection matrices, multiplies them with each other and with vectors, and
 * inverts them. Some code indexes m[column][row] directly and some goes through operator()(row,
 * column), so check which order a line uses before editing it. A new matrix starts as identity,
 * and the builders either overwrite that, clear it or rely on it.
 */
#include "engine/core/math/Matrix4x4.h"

#include <cmath>

#include "engine/core/math/Mathf.h"

// Scales first, then rotates, then translates: each of the first three columns is where a scaled
// axis ends up after the rotation. A zero scale component leaves a zero column, and the matrix
// then has no inverse.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
  Matrix4x4 out;
  Vector3 cx = r * Vector3{s.x, 0, 0};
  Vector3 cy = r * Vector3{0, s.y, 0};
  Vector3 cz = r * Vector3{0, 0, s.z};
  out.m[0] = {cx.x, cx.y, cx.z, 0.0f};
  out.m[1] = {cy.x, cy.y, cy.z, 0.0f};
  out.m[2] = {cz.x, cz.y, cz.z, 0.0f};
  out.m[3] = {t.x, t.y, t.z, 1.0f};
  return out;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDeg, float aspect, float zNear, float zFar) {
  // Left-handed view space (z forward) into OpenGL clip space.
  Matrix4x4 out;
  // The cotangent of half the vertical field of view; 90 degrees gives 1.
  float f = 1.0f / std::tan(fovYDeg * Mathf::DEG2RAD * 0.5f);
  // Clears the identity default, whose 1 at (3, 3) would otherwise be added to w.
  out.m = {};
  out(0, 0) = f / aspect;
  out(1, 1) = f;
  // Depth maps to [-1, 1] after the divide by w. With zNear 1 and zFar 3 these two terms are 2 and
  // -3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3 = 1.
  out(2, 2) = (zFar + zNear) / (zFar - zNear);
  out(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
  // Copies view-space z into w, so the later divide shrinks things with distance.
  out(3, 2) = 1.0f;
  return out;
}

// Maps the box linearly to [-1, 1] on each axis. The last row stays that of the identity, so w
// remains 1. With left 0 and right 10 the x scale is 0.2 and the offset -1, which takes x = 10 to
// 1. Opposite planes must differ, or the divisions fail.
Matrix4x4 Matrix4x4::Orthographic(float left, float right, float bottom, float top, float zNear, float zFar) {
  Matrix4x4 out;
  out(0, 0) = 2.0f / (right - left);
  out(1, 1) = 2.0f / (top - bottom);
  out(2, 2) = 2.0f / (zFar - zNear);
  out(0, 3) = -(right + left) / (right - left);
  out(1, 3) = -(top + bottom) / (top - bottom);
  out(2, 3) = -(zFar + zNear) / (zFar - zNear);
  return out;
}

// The right operand acts first on a column vector: (a * b) * v equals a * (b * v).
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 out;
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += (*this)(r, k) * o(k, c);
      out(r, c) = sum;
    }
  }
  return out;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
  const float in[4] = {v.x, v.y, v.z, v.w};
  float res[4];
  for (int r = 0; r < 4; ++r) {
    res[r] = (*this)(r, 0) * in[0] + (*this)(r, 1) * in[1] + (*this)(r, 2) * in[2] + (*this)(r, 3) * in[3];
  }
  return {res[0], res[1], res[2], res[3]};
}

// Takes w as 1, which adds the translation column. There is no divide by w, so perspective
// projection needs the Vector4 product instead.
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
          m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
          m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

// Takes w as 0, so directions ignore translation; scale still changes their length.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z,
          m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
          m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

// Expands along the first row of the upper-left block. For a TRS matrix this is s.x * s.y * s.z,
// so a negative result means the transform mirrors.
float Matrix4x4::Determinant3x3() const {
  const Matrix4x4& a = *this;
  return a(0, 0) * (a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1)) - a(0, 1) * (a(1, 0) * a(2, 2) - a(1, 2) * a(2, 0)) +
         a(0, 2) * (a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0));
}

Matrix4x4 Matrix4x4::Inverse() const {
  // General inverse by cofactors; projection matrices need the full form.
  const float* s = Data();
  float inv[16];
  // The flat index is column * 4 + row. Each entry is a signed 3x3 cofactor already stored in its
  // transposed place, so only the division by the determinant remains.
  inv[0] = s[5] * s[10] * s[15] - s[5] * s[11] * s[14] - s[9] * s[6] * s[15] + s[9] * s[7] * s[14] + s[13] * s[6] * s[11] - s[13] * s[7] * s[10];
  inv[4] = -s[4] * s[10] * s[15] + s[4] * s[11] * s[14] + s[8] * s[6] * s[15] - s[8] * s[7] * s[14] - s[12] * s[6] * s[11] + s[12] * s[7] * s[10];
  inv[8] = s[4] * s[9] * s[15] - s[4] * s[11] * s[13] - s[8] * s[5] * s[15] + s[8] * s[7] * s[13] + s[12] * s[5] * s[11] - s[12] * s[7] * s[9];
  inv[12] = -s[4] * s[9] * s[14] + s[4] * s[10] * s[13] + s[8] * s[5] * s[14] - s[8] * s[6] * s[13] - s[12] * s[5] * s[10] + s[12] * s[6] * s[9];
  inv[1] = -s[1] * s[10] * s[15] + s[1] * s[11] * s[14] + s[9] * s[2] * s[15] - s[9] * s[3] * s[14] - s[13] * s[2] * s[11] + s[13] * s[3] * s[10];
  inv[5] = s[0] * s[10] * s[15] - s[0] * s[11] * s[14] - s[8] * s[2] * s[15] + s[8] * s[3] * s[14] + s[12] * s[2] * s[11] - s[12] * s[3] * s[10];
  inv[9] = -s[0] * s[9] * s[15] + s[0] * s[11] * s[13] + s[8] * s[1] * s[15] - s[8] * s[3] * s[13] - s[12] * s[1] * s[11] + s[12] * s[3] * s[9];
  inv[13] = s[0] * s[9] * s[14] - s[0] * s[10] * s[13] - s[8] * s[1] * s[14] + s[8] * s[2] * s[13] + s[12] * s[1] * s[10] - s[12] * s[2] * s[9];
  inv[2] = s[1] * s[6] * s[15] - s[1] * s[7] * s[14] - s[5] * s[2] * s[15] + s[5] * s[3] * s[14] + s[13] * s[2] * s[7] - s[13] * s[3] * s[6];
  inv[6] = -s[0] * s[6] * s[15] + s[0] * s[7] * s[14] + s[4] * s[2] * s[15] - s[4] * s[3] * s[14] - s[12] * s[2] * s[7] + s[12] * s[3] * s[6];
  inv[10] = s[0] * s[5] * s[15] - s[0] * s[7] * s[13] - s[4] * s[1] * s[15] + s[4] * s[3] * s[13] + s[12] * s[1] * s[7] - s[12] * s[3] * s[5];
  inv[14] = -s[0] * s[5] * s[14] + s[0] * s[6] * s[13] + s[4] * s[1] * s[14] - s[4] * s[2] * s[13] - s[12] * s[1] * s[6] + s[12] * s[2] * s[5];
  inv[3] = -s[1] * s[6] * s[11] + s[1] * s[7] * s[10] + s[5] * s[2] * s[11] - s[5] * s[3] * s[10] - s[9] * s[2] * s[7] + s[9] * s[3] * s[6];
  inv[7] = s[0] * s[6] * s[11] - s[0] * s[7] * s[10] - s[4] * s[2] * s[11] + s[4] * s[3] * s[10] + s[8] * s[2] * s[7] - s[8] * s[3] * s[6];
  inv[11] = -s[0] * s[5] * s[11] + s[0] * s[7] * s[9] + s[4] * s[1] * s[11] - s[4] * s[3] * s[9] - s[8] * s[1] * s[7] + s[8] * s[3] * s[5];
  inv[15] = s[0] * s[5] * s[10] - s[0] * s[6] * s[9] - s[4] * s[1] * s[10] + s[4] * s[2] * s[9] + s[8] * s[1] * s[6] - s[8] * s[2] * s[5];
  // Column 0 of the source times row 0 of the cofactor result, reusing four values computed above.
  float det = s[0] * inv[0] + s[1] * inv[4] + s[2] * inv[8] + s[3] * inv[12];
  Matrix4x4 out;
  // A singular matrix answers identity, with no other signal. The limit is absolute: a uniform
  // scale of 1e-7 has determinant 1e-21 and already counts as singular.
  if (std::fabs(det) < 1e-20f) return out;
  float invDet = 1.0f / det;
  for (int i = 0; i < 16; ++i) (&out.m[0][0])[i] = inv[i] * invDet;
  return out;
}
