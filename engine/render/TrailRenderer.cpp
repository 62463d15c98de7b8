#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Time.h"

void TrailRenderer::Awake() { SizePoints(); }

void TrailRenderer::SizePoints() { points_.resize(static_cast<std::size_t>(std::clamp(maxPoints, 2, 4096))); }

void TrailRenderer::OnEnable() {
  Renderer::OnEnable();
  Clear();  // a trail re-enabled elsewhere (pools) must not streak from its old place
}

void TrailRenderer::Clear() {
  head_ = 0;
  count_ = 0;
}

void TrailRenderer::Simulate(float now) {
  if (points_.empty()) Awake();
  const int cap = static_cast<int>(points_.size());
  // Drop points older than `time` from the tail.
  while (count_ > 0 && now - points_[static_cast<std::size_t>(head_)].birth > time) {
    head_ = (head_ + 1) % cap;
    --count_;
  }
  if (!emitting) return;
  const Vector3 p = transform().Position();
  if (count_ > 0) {
    Point& last = points_[static_cast<std::size_t>((head_ + count_ - 1) % cap)];
    // The head follows the node; a new point is dropped once it is far enough from the one before.
    const Point* prev = count_ > 1 ? &points_[static_cast<std::size_t>((head_ + count_ - 2) % cap)] : nullptr;
    if (prev && (p - prev->position).SqrMagnitude() < minVertexDistance * minVertexDistance) {
      last = {p, now};
      return;
    }
  }
  if (count_ == cap) {
    head_ = (head_ + 1) % cap;
    --count_;
  }
  points_[static_cast<std::size_t>((head_ + count_) % cap)] = {p, now};
  ++count_;
}

void TrailRenderer::Reflect(Reflector<TrailRenderer>& r) {
  r.Field("time", &TrailRenderer::time)
      .Field("startWidth", &TrailRenderer::startWidth)
      .Field("endWidth", &TrailRenderer::endWidth)
      .Field("startColor", &TrailRenderer::startColor)
      .Field("endColor", &TrailRenderer::endColor)
      .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
      .Field("emitting", &TrailRenderer::emitting)
      // Through a setter, so that a trail read from data or copied has its points when it is
      // made, not when it first wakes (pooled copies wake in play).
      .Property<int>(
          "maxPoints", [](const TrailRenderer& t) { return t.maxPoints; },
          [](TrailRenderer& t, int points) {
            t.maxPoints = points;
            t.SizePoints();
          });
}
