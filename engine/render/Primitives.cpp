#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math/Mathf.h"

namespace {

struct Builder {
  const Matrix4x4& m;
  Matrix4x4 normalMatrix;
  std::vector<MeshVertex>& v;
  std::vector<uint32_t>& idx;

  uint32_t Vertex(Vector3 p, Vector3 n, Vector2 uv) {
    v.push_back({m.MultiplyPoint(p), normalMatrix.MultiplyVector(n).Normalized(), uv});
    return static_cast<uint32_t>(v.size() - 1);
  }
  // Clockwise from the front.
  void Tri(uint32_t a, uint32_t b, uint32_t c) { idx.insert(idx.end(), {a, b, c}); }
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Tri(a, b, c);
    Tri(a, c, d);
  }
};

void Box(Builder& b) {
  // Each face: normal, and two axes so that (u, v) seen from outside run right and up.
  struct Face {
    Vector3 n, u, v;
  };
  const Face faces[6] = {
      {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
  };
  for (const Face& f : faces) {
    const Vector3 c = f.n * 0.5f;
    uint32_t a = b.Vertex(c - f.u * 0.5f - f.v * 0.5f, f.n, {0, 0});
    uint32_t d = b.Vertex(c - f.u * 0.5f + f.v * 0.5f, f.n, {0, 1});
    uint32_t e = b.Vertex(c + f.u * 0.5f + f.v * 0.5f, f.n, {1, 1});
    uint32_t g = b.Vertex(c + f.u * 0.5f - f.v * 0.5f, f.n, {1, 0});
    b.Quad(a, d, e, g);
  }
}

// A surface of revolution around y: rings from bottom to top, each (radius, y, normal).
struct Ring {
  float radius;
  float y;
  float ny;  // normal's y part; its outward part is sqrt(1 - ny^2)
  float v;
};

void Revolve(Builder& b, const std::vector<Ring>& rings, int segments) {
  const int cols = segments + 1;
  const uint32_t base = static_cast<uint32_t>(b.v.size());
  for (const Ring& r : rings) {
    const float out = std::sqrt(std::max(0.0f, 1.0f - r.ny * r.ny));
    for (int s = 0; s < cols; ++s) {
      const float a = Mathf::PI * 2.0f * s / segments;
      const float cx = std::cos(a), sz = std::sin(a);
      b.Vertex({cx * r.radius, r.y, sz * r.radius}, {cx * out, r.ny, sz * out},
               {static_cast<float>(s) / segments, r.v});
    }
  }
  for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
    for (int s = 0; s < segments; ++s) {
      const uint32_t a = base + static_cast<uint32_t>(i * cols + s);
      const uint32_t c = a + static_cast<uint32_t>(cols);
      // Angle grows counter-clockwise seen from above, so this winds clockwise from outside.
      b.Quad(a, c, c + 1, a + 1);
    }
  }
}

void Cap(Builder& b, float y, float radius, bool up, int segments) {
  const Vector3 n = up ? Vector3::Up() : Vector3::Down();
  const uint32_t centre = b.Vertex({0, y, 0}, n, {0.5f, 0.5f});
  const uint32_t first = static_cast<uint32_t>(b.v.size());
  for (int s = 0; s <= segments; ++s) {
    const float a = Mathf::PI * 2.0f * s / segments;
    b.Vertex({std::cos(a) * radius, y, std::sin(a) * radius}, n, {0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f});
  }
  for (int s = 0; s < segments; ++s) {
    const uint32_t a = first + static_cast<uint32_t>(s);
    if (up) {
      b.Tri(centre, a + 1, a);
    } else {
      b.Tri(centre, a, a + 1);
    }
  }
}

// Rings of an ellipsoid cap from latitude `fromLat` to `toLat` (degrees), horizontal
// radius 0.5 and vertical half-height `h`, centred at `yOffset`. Normals are the ellipsoid's,
// so that a placement scaling y by 0.5/h turns it into a true sphere with true normals.
void EllipsoidRings(float h, float yOffset, float fromLat, float toLat, int stacks, std::vector<Ring>& rings,
                    float vFrom, float vTo) {
  for (int i = 0; i <= stacks; ++i) {
    const float t = static_cast<float>(i) / stacks;
    const float rad = (fromLat + (toLat - fromLat) * t) * Mathf::DEG2RAD;
    const float nx = std::cos(rad) * 2.0f, ny = std::sin(rad) / h;
    rings.push_back({std::cos(rad) * 0.5f, std::sin(rad) * h + yOffset, ny / std::sqrt(nx * nx + ny * ny),
                     vFrom + (vTo - vFrom) * t});
  }
}

}  // namespace

void Primitives::Append(PrimitiveType type, int segments, const Matrix4x4& placement,
                        std::vector<MeshVertex>& vertices, std::vector<uint32_t>& indices, float capHeight) {
  segments = std::clamp(segments, 3, 64);
  Matrix4x4 normalMatrix = placement.Inverse();
  // The inverse transpose carries normals through non-uniform scale.
  Matrix4x4 t;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) t(r, c) = normalMatrix(c, r);
  Builder b{placement, t, vertices, indices};
  std::vector<Ring> rings;
  switch (type) {
    case PrimitiveType::BOX:
      Box(b);
      break;
    case PrimitiveType::SPHERE:
      EllipsoidRings(0.5f, 0.0f, -90.0f, 90.0f, std::max(segments / 2, 2), rings, 0.0f, 1.0f);
      Revolve(b, rings, segments);
      break;
    case PrimitiveType::CAPSULE: {
      const float h = std::clamp(capHeight, 0.01f, 0.5f);
      const int stacks = std::max(segments / 4, 2);
      EllipsoidRings(h, -0.5f + h, -90.0f, 0.0f, stacks, rings, 0.0f, h);
      EllipsoidRings(h, 0.5f - h, 0.0f, 90.0f, stacks, rings, 1.0f - h, 1.0f);
      Revolve(b, rings, segments);
      break;
    }
    case PrimitiveType::CYLINDER:
      rings = {{0.5f, -0.5f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.0f, 1.0f}};
      Revolve(b, rings, segments);
      Cap(b, 0.5f, 0.5f, true, segments);
      Cap(b, -0.5f, 0.5f, false, segments);
      break;
    case PrimitiveType::CONE: {
      // Slanted normal of a cone of height 1 and radius 0.5.
      const float ny = 0.5f / std::sqrt(1.25f);
      rings = {{0.5f, -0.5f, ny, 0.0f}, {0.0f, 0.5f, ny, 1.0f}};
      Revolve(b, rings, segments);
      Cap(b, -0.5f, 0.5f, false, segments);
      break;
    }
    case PrimitiveType::PLANE: {
      uint32_t a = b.Vertex({-0.5f, 0, -0.5f}, Vector3::Up(), {0, 0});
      uint32_t c = b.Vertex({-0.5f, 0, 0.5f}, Vector3::Up(), {0, 1});
      uint32_t d = b.Vertex({0.5f, 0, 0.5f}, Vector3::Up(), {1, 1});
      uint32_t e = b.Vertex({0.5f, 0, -0.5f}, Vector3::Up(), {1, 0});
      b.Quad(a, c, d, e);
      break;
    }
    case PrimitiveType::QUAD: {
      uint32_t a = b.Vertex({-0.5f, -0.5f, 0}, Vector3::Back(), {0, 0});
      uint32_t c = b.Vertex({-0.5f, 0.5f, 0}, Vector3::Back(), {0, 1});
      uint32_t d = b.Vertex({0.5f, 0.5f, 0}, Vector3::Back(), {1, 1});
      uint32_t e = b.Vertex({0.5f, -0.5f, 0}, Vector3::Back(), {1, 0});
      b.Quad(a, c, d, e);
      break;
    }
  }
}
