/*
 * Appends world-space triangles for boxes and capsules to vertex and index arrays that the caller
 * may already have filled. Both shapes add their vertices first, then pass index triples to
 * AddOutward, which picks the winding by comparing the normal with a point inside the shape. The
 * corner order of the callers therefore doesn't decide which way a triangle faces. Indices count
 * from the start of the shared array.
 */
#include "engine/physics/ShapeTessellation.h"

#include <algorithm>
#include <cmath>

namespace ShapeTessellation {
namespace {

constexpr float PI = 3.14159265358979f;

int Push(std::vector<Vector3>& vertices, Vector3 v) {
  vertices.push_back(v);
  return static_cast<int>(vertices.size()) - 1;
}

// Adds the triangle turned to face away from `inside`; slivers (pole rings) are dropped.
void AddOutward(std::vector<Vector3>& vertices, std::vector<int>& indices, int i0, int i1, int i2, Vector3 inside) {
  Vector3 v0 = vertices[static_cast<std::size_t>(i0)];
  Vector3 v1 = vertices[static_cast<std::size_t>(i1)];
  Vector3 v2 = vertices[static_cast<std::size_t>(i2)];
  Vector3 n = Vector3::Cross(v1 - v0, v2 - v0);
  // The cross product's length is twice the area, so this drops triangles with a doubled area
  // under 1e-7. Their vertices stay in the array.
  if (n.SqrMagnitude() < 1e-14f) return;
  Vector3 centroid = (v0 + v1 + v2) / 3.0f;
  if (Vector3::Dot(n, centroid - inside) < 0.0f) std::swap(i1, i2);
  indices.push_back(i0);
  indices.push_back(i1);
  indices.push_back(i2);
}

Vector3 ClosestOnSegment(Vector3 p, Vector3 a, Vector3 b) {
  Vector3 ab = b - a;
  float len2 = ab.SqrMagnitude();
  // Coinciding ends, as for a sphere, would otherwise divide by zero.
  if (len2 < 1e-12f) return a;
  float t = std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
  return a + ab * t;
}

}  // namespace

void AppendBox(const Matrix4x4& world, Vector3 center, Vector3 h, std::vector<Vector3>& vertices,
               std::vector<int>& indices) {
  // Corners are numbered from here, so shapes appended earlier keep their indices.
  const int base = static_cast<int>(vertices.size());
  for (int i = 0; i < 8; ++i) {
    // Each bit of i picks a side of one axis: corner 5 (binary 101) lies at +x, -y, +z.
    Vector3 local{center.x + ((i & 1) ? h.x : -h.x), center.y + ((i & 2) ? h.y : -h.y),
                  center.z + ((i & 4) ? h.z : -h.z)};
    vertices.push_back(world.MultiplyPoint(local));
  }
  // Faces as corner bit patterns; AddOutward fixes the winding, mirrored or not.
  static constexpr int FACES[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                      {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
  const Vector3 inside = world.MultiplyPoint(center);
  for (const auto& f : FACES) {
    AddOutward(vertices, indices, base + f[0], base + f[1], base + f[2], inside);
    AddOutward(vertices, indices, base + f[0], base + f[2], base + f[3], inside);
  }
}

void AppendCapsule(Vector3 a, Vector3 b, float radius, int segments, std::vector<Vector3>& vertices,
                   std::vector<int>& indices) {
  segments = std::max(segments, 4);
  Vector3 axis = (b - a).Normalized();
  // A unit axis has squared length 1; a value under 0.5 means that a and b gave no direction, and
  // any axis will do for a sphere.
  if (axis.SqrMagnitude() < 0.5f) axis = Vector3::Up();
  // The helper must not be nearly parallel to the axis, or the cross product below would vanish.
  Vector3 helper = std::fabs(axis.y) < 0.9f ? Vector3::Up() : Vector3::Right();
  Vector3 p1 = Vector3::Cross(helper, axis).Normalized();
  Vector3 p2 = Vector3::Cross(axis, p1);
  const int half = std::max(segments / 4, 1);  // latitude rings per hemisphere
  // Rings from the bottom pole to the top pole; the equator appears once per hemisphere so
  // the cylinder part joins them.
  std::vector<int> ringStart;
  // With 12 segments half is 3, giving 4 rings per hemisphere, 8 in all.
  ringStart.reserve(static_cast<std::size_t>(2 * half + 2));
  for (int hemi = 0; hemi < 2; ++hemi) {
    Vector3 c = hemi == 0 ? a : b;
    for (int k = 0; k <= half; ++k) {
      // For half = 3 the lower hemisphere runs through -90, -60, -30 and 0 degrees, the upper one
      // through 0, 30, 60 and 90.
      float lat = hemi == 0 ? -PI * 0.5f + PI * 0.5f * static_cast<float>(k) / static_cast<float>(half)
                            : PI * 0.5f * static_cast<float>(k) / static_cast<float>(half);
      ringStart.push_back(static_cast<int>(vertices.size()));
      for (int s = 0; s < segments; ++s) {
        float lon = 2.0f * PI * static_cast<float>(s) / static_cast<float>(segments);
        Vector3 dir = (p1 * std::cos(lon) + p2 * std::sin(lon)) * std::cos(lat) + axis * std::sin(lat);
        Push(vertices, c + dir * radius);
      }
    }
  }
  for (std::size_t r = 0; r + 1 < ringStart.size(); ++r) {
    for (int s = 0; s < segments; ++s) {
      int s1 = (s + 1) % segments;
      int i00 = ringStart[r] + s, i01 = ringStart[r] + s1;
      int i10 = ringStart[r + 1] + s, i11 = ringStart[r + 1] + s1;
      Vector3 mid = (vertices[static_cast<std::size_t>(i00)] + vertices[static_cast<std::size_t>(i11)]) * 0.5f;
      // The nearest point of the core segment lies straight inwards from the quad, on the cylinder
      // wall as well as on the caps.
      Vector3 inside = ClosestOnSegment(mid, a, b);
      AddOutward(vertices, indices, i00, i01, i11, inside);
      AddOutward(vertices, indices, i00, i11, i10, inside);
    }
  }
}

}  // namespace ShapeTessellation
