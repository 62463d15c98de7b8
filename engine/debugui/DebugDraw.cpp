/*
 * Records coloured world-space lines and triangles, and projects them on the CPU into ImGui's
 * background list. Emit leaves the buffers as they are, so the same set is drawn again until Clear
 * is called. Near-plane tests happen in clip space, before the division by w, which would mirror
 * points behind the camera.
 */
#include "engine/debugui/DebugDraw.h"

#include <imgui.h>

#include <algorithm>

namespace {

uint32_t Pack(Color c) {
  // Clamping keeps a channel from spilling into its neighbour. The cast truncates, so adding 0.5
  // rounds to nearest: 0.5 becomes 128.
  auto b = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a));
}

Vector4 Clip(const Matrix4x4& vp, Vector3 p) { return vp * Vector4(p.x, p.y, p.z, 1.0f); }

// Signed distance to the near plane in clip space (z = -w): negative behind it.
float NearSide(Vector4 c) { return c.z + c.w; }

Vector2 ToScreen(Vector4 c, float width, float height) {
  // Keeps the division finite for a w at or near zero.
  const float w = std::max(c.w, 1e-6f);
  // Screen y grows downwards, so it is flipped: y/w = 1 lands on 0 and -1 on `height`.
  return {(c.x / w * 0.5f + 0.5f) * width, (0.5f - c.y / w * 0.5f) * height};
}

Vector4 Lerp(Vector4 a, Vector4 b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}

// ImGui's background list indexes its vertices with 16 bits; the ES 3 backend cannot split it.
constexpr int kVertexBudget = 65000;

}  // namespace

void DebugDraw::Clear() {
  lines_.clear();
  triangles_.clear();
}

void DebugDraw::Line(Vector3 a, Vector3 b, Color color) { lines_.push_back({a, b, Pack(color)}); }

void DebugDraw::Triangle(Vector3 a, Vector3 b, Vector3 c, Color color) {
  triangles_.push_back({a, b, c, Pack(color)});
}

bool DebugDraw::ProjectSegment(const Matrix4x4& vp, Vector3 a, Vector3 b, float width, float height,
                               Vector2& screenA, Vector2& screenB) {
  Vector4 ca = Clip(vp, a);
  Vector4 cb = Clip(vp, b);
  const float da = NearSide(ca);
  const float db = NearSide(cb);
  if (da < 0.0f && db < 0.0f) return false;
  // t is where the distance reaches zero: da = -1 and db = 3 give 0.25. At most one end is behind
  // here, so the second cut never uses a moved end.
  if (da < 0.0f) ca = Lerp(ca, cb, da / (da - db));
  if (db < 0.0f) cb = Lerp(cb, ca, db / (db - da));
  screenA = ToScreen(ca, width, height);
  screenB = ToScreen(cb, width, height);
  return true;
}

int DebugDraw::Emit(const Matrix4x4& vp, float width, float height) const {
  ImDrawList* list = ImGui::GetBackgroundDrawList();
  // Plain quads and triangles: the anti-aliased fringes would double the vertex count.
  const ImDrawListFlags flags = list->Flags;
  list->Flags &= ~(ImDrawListFlags_AntiAliasedLines | ImDrawListFlags_AntiAliasedFill);
  int dropped = 0;
  // Triangles go first, so lines are painted over them and triangles get first claim on the vertex
  // budget.
  for (const TriangleItem& t : triangles_) {
    const Vector4 c[3] = {Clip(vp, t.a), Clip(vp, t.b), Clip(vp, t.c)};
    if (NearSide(c[0]) < 0.0f || NearSide(c[1]) < 0.0f || NearSide(c[2]) < 0.0f) continue;
    if (list->VtxBuffer.Size + 3 > kVertexBudget) {
      ++dropped;
      continue;
    }
    const Vector2 a = ToScreen(c[0], width, height);
    const Vector2 b = ToScreen(c[1], width, height);
    const Vector2 d = ToScreen(c[2], width, height);
    list->AddTriangleFilled(ImVec2(a.x, a.y), ImVec2(b.x, b.y), ImVec2(d.x, d.y), t.color);
  }
  for (const LineItem& l : lines_) {
    Vector2 a, b;
    if (!ProjectSegment(vp, l.a, l.b, width, height, a, b)) continue;
    // Without anti-aliasing a line is a quad of four vertices. The loop continues when full, so
    // that each visible line left out is counted.
    if (list->VtxBuffer.Size + 4 > kVertexBudget) {
      ++dropped;
      continue;
    }
    list->AddLine(ImVec2(a.x, a.y), ImVec2(b.x, b.y), l.color, 1.5f);
  }
  // Other drawing in this frame may use the same list, so its flags are put back.
  list->Flags = flags;
  return dropped;
}
