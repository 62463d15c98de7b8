#pragma once
// World-space lines and triangles that the overlay draws over the game's frame, with no depth
// test: colliders and the navigation mesh show through walls and floors. The buffers keep
// their capacity, so refilling them every frame allocates only while they grow.
#include <cstdint>
#include <vector>

#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/Color.h"

class DebugDraw {
 public:
  struct LineItem {
    Vector3 a, b;
    uint32_t color;  // RGBA8, red in the low byte
  };
  struct TriangleItem {
    Vector3 a, b, c;
    uint32_t color;
  };

  void Clear();
  void Line(Vector3 a, Vector3 b, Color color);
  void Triangle(Vector3 a, Vector3 b, Vector3 c, Color color);
  bool Empty() const { return lines_.empty() && triangles_.empty(); }
  int LineCount() const { return static_cast<int>(lines_.size()); }
  int TriangleCount() const { return static_cast<int>(triangles_.size()); }
  const std::vector<LineItem>& Lines() const { return lines_; }
  const std::vector<TriangleItem>& Triangles() const { return triangles_; }

  // Adds everything to ImGui's background list (call between NewFrame and Render), projected
  // through `viewProjection` onto a frame of `width` x `height` (window units). Lines are cut
  // at the near plane and triangles reaching behind it are skipped. Answers how many lines
  // and triangles were left out because the list's 16-bit indices had no room for them.
  int Emit(const Matrix4x4& viewProjection, float width, float height) const;

  // The segment a-b on the frame (from the top left), cut at the near plane; false when it
  // lies wholly behind the camera.
  static bool ProjectSegment(const Matrix4x4& viewProjection, Vector3 a, Vector3 b, float width, float height,
                             Vector2& screenA, Vector2& screenB);

 private:
  std::vector<LineItem> lines_;
  std::vector<TriangleItem> triangles_;
};
