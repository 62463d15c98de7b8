#pragma once
#include <algorithm>
#include <cmath>

#include "engine/core/math/Mathf.h"
#include "engine/core/math/Vector3.h"

// Unit quaternion. Rotations compose right to left: (a * b) applies b first, then a.
struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  // Degrees; applied about z, then x, then y.
  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  static Quaternion Euler(Vector3 deg) { return Euler(deg.x, deg.y, deg.z); }
  static Quaternion AngleAxis(float deg, Vector3 axis);
  // Rotation whose forward is `forward` and whose up leans toward `up`. Zero forward gives identity.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
  static float Angle(Quaternion a, Quaternion b);
  static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static Quaternion Inverse(Quaternion q);
  // |cos| of half the angle between two rotations, and the angle in degrees it gives: zero
  // past SAME_ROTATION_COS. RotateTowards and Angle share them so that they agree to the bit.
  static constexpr float SAME_ROTATION_COS = 1.0f - 1e-6f;
  static float HalfAngleCos(Quaternion a, Quaternion b);
  static float AngleOfHalfAngleCos(float d);

  // Inline: a crowd normalises several times per character and step, and a call through
  // memory stalls on the quaternion it was just handed.
  Quaternion Normalized() const {
    const float n = std::sqrt(Dot(*this, *this));
    if (n < 1e-12f) return Identity();
    if (n == 1.0f) return *this;  // what the division by one gives
    return {x / n, y / n, z / n, w / n};
  }
  // Euler angles in degrees, each in [0, 360), the inverse of Euler().
  Vector3 EulerAngles() const;

  constexpr Quaternion operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x,
            w * o.w - x * o.x - y * o.y - z * o.z};
  }
  constexpr Vector3 operator*(Vector3 v) const {
    Vector3 u{x, y, z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
  }
  constexpr bool operator==(const Quaternion&) const = default;
};

// The turning functions are inline: a crowd turns every character every step, and calls
// through memory stalled on the quaternions just handed over.

inline Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.Normalized();
  if (f.SqrMagnitude() == 0.0f) return Identity();
  Vector3 r = Vector3::Cross(up, f);
  if (r.SqrMagnitude() < 1e-10f) {
    // Up parallel to forward: any perpendicular right will do.
    r = Vector3::Cross(std::fabs(f.x) < 0.9f ? Vector3::Right() : Vector3::Forward(), f);
  }
  r = r.Normalized();
  Vector3 u = Vector3::Cross(f, r);
  // Rotation matrix with columns r, u, f.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

inline Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  float d = Dot(a, b);
  if (d < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  if (d > 0.9995f) {
    Quaternion q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return q.Normalized();
  }
  float theta = std::acos(d);
  float s = std::sin(theta);
  float wa = std::sin((1.0f - t) * theta) / s;
  float wb = std::sin(t * theta) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

inline float Quaternion::HalfAngleCos(Quaternion a, Quaternion b) {
  return std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
}

inline float Quaternion::AngleOfHalfAngleCos(float d) {
  return d > SAME_ROTATION_COS ? 0.0f : std::acos(d) * 2.0f * Mathf::RAD2DEG;
}

inline float Quaternion::Angle(Quaternion a, Quaternion b) { return AngleOfHalfAngleCos(HalfAngleCos(a, b)); }

inline Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  // Most turns finish within the step's allowance, and then the angle only has to be known to
  // be small: 1 - x^2/2 + x^4/24 bounds cos(x) from above, so a cosine past it means an angle
  // under x. Nine tenths of the allowance, and no allowance so small that the cosine's
  // rounding could matter, keep the result the one the arc cosine would give.
  const float d = HalfAngleCos(from, to);
  if (d > SAME_ROTATION_COS) return to;
  const float x = maxDegrees * (0.9f * 0.5f * Mathf::DEG2RAD);
  const float x2 = x * x;
  const float cosBound = 1.0f - x2 * 0.5f + x2 * x2 * (1.0f / 24.0f);
  if (x > 0.0f && cosBound < 1.0f - 1e-5f && d >= cosBound) return Slerp(from, to, 1.0f);
  return Slerp(from, to, std::min(1.0f, maxDegrees / AngleOfHalfAngleCos(d)));
}

inline Quaternion Quaternion::Inverse(Quaternion q) {
  float n = Dot(q, q);
  if (n == 0.0f) return Identity();
  if (n == 1.0f) return {-q.x, -q.y, -q.z, q.w};  // what the division by one gives
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}
