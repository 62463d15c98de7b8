/*
 * Builds rotations from Euler angles, an axis and angle, or two directions, and turns a rotation
 * back into Euler angles. Euler composes three AngleAxis turns, and EulerAngles must be changed
 * with it because it inverts exactly that order.
 */
#include "engine/core/math/Quaternion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math/Mathf.h"

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  Quaternion qx = AngleAxis(xDeg, Vector3::Right());
  Quaternion qy = AngleAxis(yDeg, Vector3::Up());
  Quaternion qz = AngleAxis(zDeg, Vector3::Forward());
  return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
  Vector3 n = axis.Normalized();
  // Normalized answers zero for a near-zero axis, which then means no rotation.
  if (n.SqrMagnitude() == 0.0f) return Identity();
  float half = deg * Mathf::DEG2RAD * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.Normalized();
  Vector3 b = to.Normalized();
  float d = Vector3::Dot(a, b);
  if (d >= 1.0f - 1e-6f) return Identity();
  // Opposite directions have no usable cross product, so turn half way round any perpendicular
  // axis; up replaces right when a lies along right.
  if (d <= -1.0f + 1e-6f) {
    Vector3 axis = Vector3::Cross(Vector3::Right(), a);
    if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  // Cross product and 1 + cosine are proportional to the half-angle quaternion, so normalising
  // replaces the trigonometry.
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Vector3 Quaternion::EulerAngles() const {
  // Inverse of qy * qx * qz through the rotation matrix.
  Quaternion q = Normalized();
  float m12 = 2.0f * (q.y * q.z - q.w * q.x);
  // Rounding can push the sine past 1, where asin gives NaN.
  float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
  float ex = std::asin(sx);
  float ey, ez;
  if (std::fabs(sx) < 0.99999f) {
    float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    float m01 = 2.0f * (q.x * q.y - q.w * q.z);
    float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    // Gimbal lock: y and z turn about the same axis, so put it all in z.
    ey = 0.0f;
    // Euler(90, 30, 0) comes back as about (90, 0, 330), the same rotation.
    ez = std::atan2(-m01, m00);
  }
  auto wrap = [](float rad) {
    float d = rad * Mathf::RAD2DEG;
    d = std::fmod(d, 360.0f);
    if (d < 0.0f) d += 360.0f;
    return d;
  };
  return {wrap(ex), wrap(ey), wrap(ez)};
}
