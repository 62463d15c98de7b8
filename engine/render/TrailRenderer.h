#pragma once
// A ribbon behind a moving node: points are dropped as the node moves and fade out after
// `time` seconds. Capacity is fixed (maxPoints), so a trail never allocates while drawn.
#include <vector>

#include "engine/core/math/Vector3.h"
#include "engine/render/Renderer.h"

class TrailRenderer : public Renderer {
 public:
  float time = 0.5f;             // seconds a point lives [Limit: >= 0]
  float startWidth = 0.5f;
  float endWidth = 0.0f;
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};
  float minVertexDistance = 0.1f;
  bool emitting = true;
  int maxPoints = 128;           // [Limit: 2..4096] fixed at creation

  void Clear();
  int PositionCount() const { return count_; }
  // Drops or moves the head point and ages the others; the render system calls it.
  void Simulate(float now);

  struct Point {
    Vector3 position;
    float birth;
  };
  // Oldest first.
  Point GetPoint(int i) const { return points_[(head_ + i) % points_.size()]; }

  void Awake() override;
  void OnEnable() override;
  static void Reflect(Reflector<TrailRenderer>& r);

 private:
  void SizePoints();

  std::vector<Point> points_;  // ring
  int head_ = 0;
  int count_ = 0;
};
