#include "engine/ui/SpriteRasterizer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/ui/PixelImage.h"
#include "engine/ui/Sprite.h"

namespace {

float BoxDistance(Vector2 p, Vector2 c, Vector2 half) {
  float qx = std::fabs(p.x - c.x) - half.x, qy = std::fabs(p.y - c.y) - half.y;
  float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f);
}

float EllipseDistance(Vector2 p, Vector2 c, Vector2 half) {
  if (half.x <= 0.0f || half.y <= 0.0f) return 1e9f;
  float nx = (p.x - c.x) / half.x, ny = (p.y - c.y) / half.y;
  // Exact for circles; close enough at the edge of an ellipse for anti-aliasing.
  return (std::sqrt(nx * nx + ny * ny) - 1.0f) * std::min(half.x, half.y);
}

// A polygon's edges with what its distance needs of them, worked out once per shape rather
// than once per pixel; the distance itself is computed exactly as before, term for term.
struct PolygonEdges {
  struct Edge {
    Vector2 a, e;
    float len;
  };
  std::vector<Edge> edges;
  float side = 1.0f;
  bool degenerate = true;  // under 3 points: covers nothing

  void Prepare(const std::vector<Vector2>& pts) {
    edges.clear();
    degenerate = pts.size() < 3;
    if (degenerate) return;
    float area = 0.0f;
    for (std::size_t i = 0; i < pts.size(); ++i) {
      const Vector2& a = pts[i];
      const Vector2& b = pts[(i + 1) % pts.size()];
      area += a.x * b.y - b.x * a.y;
    }
    side = area >= 0.0f ? 1.0f : -1.0f;
    for (std::size_t i = 0; i < pts.size(); ++i) {
      Vector2 a = pts[i], b = pts[(i + 1) % pts.size()];
      Vector2 e = b - a;
      float len = e.Magnitude();
      if (len < 1e-6f) continue;
      edges.push_back({a, e, len});
    }
  }

  float Distance(Vector2 p) const {
    if (degenerate) return 1e9f;
    float d = -1e9f;
    for (const Edge& edge : edges) {
      // Outward normal of a counter-clockwise edge is (e.y, -e.x).
      float dist = side * (edge.e.y * (p.x - edge.a.x) - edge.e.x * (p.y - edge.a.y)) / edge.len;
      d = std::max(d, dist);
    }
    return d;
  }
};

float ShapeDistance(const SpriteShape& s, const PolygonEdges& polygon, Vector2 p, Vector2 lo, Vector2 hi) {
  Vector2 c = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
  switch (s.kind) {
    case SpriteShapeKind::RECT:
      return BoxDistance(p, c, half);
    case SpriteShapeKind::ROUNDED_RECT: {
      float r = std::clamp(s.radius, 0.0f, std::min(half.x, half.y));
      return BoxDistance(p, c, {half.x - r, half.y - r}) - r;
    }
    case SpriteShapeKind::ELLIPSE:
      return EllipseDistance(p, c, half);
    case SpriteShapeKind::POLYGON:
      return polygon.Distance(p);
  }
  return 1e9f;
}

// std::lround for a level in bytes (0..255 and a hair over, or NaN), without the library call.
uint8_t RoundToByte(float v) {
  if (!(v == v)) return 0;
  auto r = static_cast<long>(v);
  const float fraction = v - static_cast<float>(r);  // exact: v is far below 2^23
  if (fraction >= 0.5f) ++r;
  if (fraction <= -0.5f) --r;
  return static_cast<uint8_t>(r);
}

// d / 255.0f for every byte, computed once.
const std::array<float, 256>& ByteLevels() {
  static const std::array<float, 256> levels = [] {
    std::array<float, 256> l{};
    for (int d = 0; d < 256; ++d) l[static_cast<std::size_t>(d)] = static_cast<float>(d) / 255.0f;
    return l;
  }();
  return levels;
}

// A colour's bytes where it covers fully: what Blend gives at full opacity, whatever lies under.
std::array<uint8_t, 4> SolidBytes(const Color& c) {
  return {RoundToByte(std::clamp(c.r, 0.0f, 1.0f) * 255.0f), RoundToByte(std::clamp(c.g, 0.0f, 1.0f) * 255.0f),
          RoundToByte(std::clamp(c.b, 0.0f, 1.0f) * 255.0f), 255};
}

void Blend(uint8_t* dst, const Color& c, const std::array<uint8_t, 4>& solid, float coverage) {
  float sa = std::clamp(c.a * coverage, 0.0f, 1.0f);
  if (sa <= 0.0f) return;
  if (sa >= 1.0f) {
    std::copy(solid.begin(), solid.end(), dst);
    return;
  }
  const std::array<float, 256>& level = ByteLevels();
  float da = level[dst[3]];
  float oa = sa + da * (1.0f - sa);
  auto mix = [&](float src, uint8_t d) {
    float v = (std::clamp(src, 0.0f, 1.0f) * sa + level[d] * da * (1.0f - sa)) / oa;
    return RoundToByte(v * 255.0f);
  };
  dst[0] = mix(c.r, dst[0]);
  dst[1] = mix(c.g, dst[1]);
  dst[2] = mix(c.b, dst[2]);
  dst[3] = RoundToByte(oa * 255.0f);
}

// The pixels a shape can reach: beyond them its distance is past the half-pixel of
// anti-aliasing, so they are skipped. Each bound carries 2 pixels of slack for rounding.
struct PixelSpan {
  int x0, y0, x1, y1;
};

// How far past its furthest corner in `dir` a polygon can still cover a pixel. Its distance
// is its largest edge distance (PolygonDistance); the two edges at that corner, with outward
// normals n1 and n2 and dir = a n1 + b n2 (a, b >= 0), already grow at 1 / (a + b) of the
// way out. False where that does not hold (a corner folded inwards, a vanishing edge).
bool PolygonBound(const std::vector<Vector2>& pts, float side, Vector2 dir, float& bound) {
  const std::size_t n = pts.size();
  std::size_t k = 0;
  for (std::size_t i = 1; i < n; ++i) {
    if (pts[i].x * dir.x + pts[i].y * dir.y > pts[k].x * dir.x + pts[k].y * dir.y) k = i;
  }
  const Vector2 v = pts[k], before = v - pts[(k + n - 1) % n], after = pts[(k + 1) % n] - v;
  const float l1 = before.Magnitude(), l2 = after.Magnitude();
  if (!(l1 > 1e-3f && l2 > 1e-3f)) return false;
  const Vector2 n1{side * before.y / l1, -side * before.x / l1}, n2{side * after.y / l2, -side * after.x / l2};
  const float det = n1.x * n2.y - n1.y * n2.x;
  if (!(std::fabs(det) > 1e-3f)) return false;
  const float a = (dir.x * n2.y - dir.y * n2.x) / det, b = (n1.x * dir.y - n1.y * dir.x) / det;
  bound = v.x * dir.x + v.y * dir.y + 0.5f * (a + b) + 2.0f;
  return a >= 0.0f && b >= 0.0f && std::isfinite(bound);
}

PixelSpan Reach(const SpriteShape& s, Vector2 lo, Vector2 hi, int w, int h) {
  const PixelSpan all{0, 0, w, h};
  float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
  if (s.kind == SpriteShapeKind::POLYGON) {
    const std::vector<Vector2>& pts = s.points;
    if (pts.size() < 3) return all;
    float area = 0.0f;
    for (std::size_t i = 0; i < pts.size(); ++i) {
      const Vector2& p = pts[i];
      const Vector2& q = pts[(i + 1) % pts.size()];
      area += p.x * q.y - q.x * p.y;
    }
    const float side = area >= 0.0f ? 1.0f : -1.0f;
    if (!PolygonBound(pts, side, {1.0f, 0.0f}, x1) || !PolygonBound(pts, side, {-1.0f, 0.0f}, x0) ||
        !PolygonBound(pts, side, {0.0f, 1.0f}, y1) || !PolygonBound(pts, side, {0.0f, -1.0f}, y0)) {
      return all;
    }
    x0 = -x0;
    y0 = -y0;
  } else {
    const Vector2 half = (hi - lo) * 0.5f;
    if (!(half.x >= 0.0f && half.y >= 0.0f) || !std::isfinite(half.x) || !std::isfinite(half.y)) return all;
    // An ellipse's distance shrinks along its long axis, hence its wider margin there.
    float mx = 2.0f, my = 2.0f;
    if (s.kind == SpriteShapeKind::ELLIPSE) {
      const float m = std::min(half.x, half.y);
      if (!(m > 0.0f)) return all;
      mx += 0.5f * half.x / m;
      my += 0.5f * half.y / m;
    }
    x0 = lo.x - mx;
    y0 = lo.y - my;
    x1 = hi.x + mx;
    y1 = hi.y + my;
  }
  auto column = [](float v, int limit) {
    return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(limit)));
  };
  return {column(std::floor(x0), w), column(std::floor(y0), h), column(std::ceil(x1), w), column(std::ceil(y1), h)};
}

}  // namespace

void SpriteRasterizer::Paint(const Sprite& sprite, PixelImage& out) {
  // Loading refuses other sizes; sprites made in code are held to the same limits.
  const int w = std::clamp(sprite.width, 1, 4096), h = std::clamp(sprite.height, 1, 4096);
  out.Resize(w, h);
  if (sprite.shapes.empty()) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) std::fill_n(out.Pixel(x, y), 4, uint8_t{255});
    }
    return;
  }
  Vector2 full{static_cast<float>(w), static_cast<float>(h)};
  PolygonEdges polygon;
  for (const SpriteShape& s : sprite.shapes) {
    if (s.kind == SpriteShapeKind::POLYGON) polygon.Prepare(s.points);
    const std::array<uint8_t, 4> solid = SolidBytes(s.color);
    bool whole = s.min == s.max;
    Vector2 lo = whole ? Vector2{} : s.min, hi = whole ? full : s.max;
    const PixelSpan span = Reach(s, lo, hi, w, h);
    for (int y = span.y0; y < span.y1; ++y) {
      for (int x = span.x0; x < span.x1; ++x) {
        Vector2 p{x + 0.5f, y + 0.5f};
        float d = ShapeDistance(s, polygon, p, lo, hi);
        if (s.thickness > 0.0f) d = std::fabs(d + s.thickness * 0.5f) - s.thickness * 0.5f;
        float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
        if (coverage > 0.0f) Blend(out.Pixel(x, y), s.color, solid, coverage);
      }
    }
  }
  out.Touch();
}
