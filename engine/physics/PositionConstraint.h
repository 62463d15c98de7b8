#pragma once
// Keeps its node at the weighted average of its sources' world positions, plus
// `translationOffset`, once per frame after LateUpdate-time movement (its own LateUpdate).
// Sources that are gone or have weight 0 are skipped; with no live weight the node stays.
// `weight` blends between the node's own position (0) and the constrained one (1).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"

class Node;
template <class C>
class Reflector;

struct ConstraintSource {
  Ref<Node> sourceTransform;
  float weight = 1.0f;

  static void Reflect(Reflector<ConstraintSource>& r);
};

class PositionConstraint final : public Behaviour {
 public:
  bool constraintActive = false;
  float weight = 1.0f;  // [Limit: 0..1]
  Vector3 translationOffset{};

  int SourceCount() const { return static_cast<int>(sources_.size()); }
  int AddSource(ConstraintSource source);  // answers its index
  void RemoveSource(int index);
  const ConstraintSource& GetSource(int index) const { return sources_[static_cast<std::size_t>(index)]; }
  void SetSource(int index, ConstraintSource source);
  void SetSources(std::vector<ConstraintSource> sources) { sources_ = std::move(sources); }

  // Moves the node now (LateUpdate calls it every frame while active).
  void Apply();
  void LateUpdate() override;

  static void Reflect(Reflector<PositionConstraint>& r);

 private:
  std::vector<ConstraintSource> sources_;
};
