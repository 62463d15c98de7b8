/*
 * Turns a rectangle and a colour into quads and triangles added to a UiMesh, with texture
 * coordinates running from 0 to 1 across the full rectangle. The functions keep no state between
 * calls. A partial fill cuts the geometry and the texture range by the same fraction, so the
 * picture is cropped and not squashed. Radial fills become a fan of triangles around the centre,
 * while a full one takes the plain quad path.
 */
#include "engine/ui/ImageGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math/Mathf.h"

namespace {

// A side of zero length maps to 0, which avoids a division by zero.
Vector2 UvOf(const Rect& r, Vector2 p) {
  return {r.width != 0.0f ? (p.x - r.x) / r.width : 0.0f, r.height != 0.0f ? (p.y - r.y) / r.height : 0.0f};
}

// Where the ray from the centre at `deg` leaves the rectangle.
Vector2 EdgePoint(const Rect& r, float deg) {
  float a = deg * Mathf::DEG2RAD;
  float cx = std::cos(a), sy = std::sin(a);
  float hw = r.width * 0.5f, hh = r.height * 0.5f;
  // The ray meets a vertical side after hw/|cos| and a horizontal one after hh/|sin|; the nearer
  // hit is the exit. For a 200x100 rectangle at 45 degrees these are 141.4 and 70.7, so the point
  // lies (50, 50) from the centre. A near-zero component never reaches its side and is skipped.
  float t = 1e30f;
  if (std::fabs(cx) > 1e-7f) t = std::min(t, hw / std::fabs(cx));
  if (std::fabs(sy) > 1e-7f) t = std::min(t, hh / std::fabs(sy));
  Vector2 c = r.Center();
  return {c.x + cx * t, c.y + sy * t};
}

void Radial(UiMesh& mesh, const Rect& r, const FillSettings& fill, float amount, Color color) {
  static constexpr float START[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
  // Clamping keeps an out-of-range origin from indexing past START.
  float start = START[std::clamp(fill.origin, 0, 3)];
  float sweep = amount * 360.0f * (fill.clockwise ? -1.0f : 1.0f);
  float hw = r.width * 0.5f, hh = r.height * 0.5f;
  // Corner angles, so that the outline follows the rectangle's corners.
  float corner = std::atan2(hh, hw) * Mathf::RAD2DEG;
  const float corners[4] = {corner, 180.0f - corner, 180.0f + corner, 360.0f - corner};

  Vector2 c = r.Center();
  UiVertex centre{c, UvOf(r, c), color};
  Vector2 prev = EdgePoint(r, start);
  float travelled = 0.0f, total = std::fabs(sweep);
  float dir = sweep < 0.0f ? -1.0f : 1.0f;
  // Each pass adds one triangle ending at the next corner or at the end of the sweep. On a square
  // with origin 0, clockwise, amount 0.25, the angle goes from -90 to the corner at -135, then to
  // -180: two triangles.
  while (travelled < total) {
    // Next corner in the sweep direction, measured from the current angle.
    float here = start + dir * travelled;
    float step = total - travelled;
    for (float k : corners) {
      // The current angle can leave 0..360 in either direction, so each corner is also tried at
      // whole-turn offsets.
      for (float turn = -720.0f; turn <= 720.0f; turn += 360.0f) {
        float d = (k + turn - here) * dir;
        // The small threshold skips the corner just reached, which rounding could otherwise return
        // again as a tiny step.
        if (d > 1e-4f && d < step) step = d;
      }
    }
    travelled += step;
    Vector2 next = EdgePoint(r, start + dir * travelled);
    mesh.AddTriangle(centre, {prev, UvOf(r, prev), color}, {next, UvOf(r, next), color});
    prev = next;
  }
}

}  // namespace

Rect ImageGeometry::FitAspect(const Rect& rect, float aspect) {
  const Vector2 c = rect.Center();
  float w = rect.width, h = rect.height;
  // Too wide for the aspect: keep the height and narrow the width. A 200x100 rectangle with aspect
  // 1 becomes 100x100, inset by 50 on both sides.
  if (w / h > aspect) {
    w = h * aspect;
  } else {
    h = w / aspect;
  }
  return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

void ImageGeometry::Simple(UiMesh& mesh, const Rect& rect, Color color) {
  mesh.AddRect(rect.Min(), rect.Max(), {0, 0}, {1, 1}, color);
}

void ImageGeometry::Sliced(UiMesh& mesh, const Rect& rect, Vector4 border, Vector4 uvBorder, Color color) {
  float bx = border.x + border.z, by = border.y + border.w;
  // Borders of 30 and 30 in a width of 40 scale by 2/3 to 20 each, leaving the middle column
  // empty. The texture borders are not scaled.
  float sx = bx > rect.width && bx > 0.0f ? rect.width / bx : 1.0f;
  float sy = by > rect.height && by > 0.0f ? rect.height / by : 1.0f;
  const float xs[4] = {rect.x, rect.x + border.x * sx, rect.x + rect.width - border.z * sx, rect.x + rect.width};
  const float ys[4] = {rect.y, rect.y + border.y * sy, rect.y + rect.height - border.w * sy, rect.y + rect.height};
  const float us[4] = {0.0f, uvBorder.x, 1.0f - uvBorder.z, 1.0f};
  const float vs[4] = {0.0f, uvBorder.y, 1.0f - uvBorder.w, 1.0f};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      // Zero borders and fully squeezed middles give empty cells, which add no geometry.
      if (xs[i + 1] - xs[i] <= 0.0f || ys[j + 1] - ys[j] <= 0.0f) continue;
      mesh.AddRect({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, color);
    }
  }
}

void ImageGeometry::Filled(UiMesh& mesh, const Rect& rect, const FillSettings& fill, Color color) {
  float amount = Mathf::Clamp01(fill.amount);
  if (amount <= 0.0f) return;
  switch (fill.method) {
    case FillMethod::HORIZONTAL: {
      Vector2 lo = rect.Min(), hi = rect.Max();
      Vector2 uvLo{0, 0}, uvHi{1, 1};
      if (fill.origin == 1) {
        // With width 200 and amount 0.25 the quad covers the right 50 units and u runs from 0.75
        // to 1. An origin other than 1 fills from the left.
        lo.x = hi.x - rect.width * amount;
        uvLo.x = 1.0f - amount;
      } else {
        hi.x = lo.x + rect.width * amount;
        uvHi.x = amount;
      }
      mesh.AddRect(lo, hi, uvLo, uvHi, color);
      return;
    }
    case FillMethod::VERTICAL: {
      Vector2 lo = rect.Min(), hi = rect.Max();
      Vector2 uvLo{0, 0}, uvHi{1, 1};
      if (fill.origin == 1) {
        lo.y = hi.y - rect.height * amount;
        uvLo.y = 1.0f - amount;
      } else {
        hi.y = lo.y + rect.height * amount;
        uvHi.y = amount;
      }
      mesh.AddRect(lo, hi, uvLo, uvHi, color);
      return;
    }
    case FillMethod::RADIAL_360:
      if (amount >= 1.0f) {
        Simple(mesh, rect, color);
        return;
      }
      Radial(mesh, rect, fill, amount, color);
      return;
  }
}
