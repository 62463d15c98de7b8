/*
 * Moves a node towards the weighted mean of its sources' positions. LateUpdate calls Apply while
 * the constraint is active, and Apply can also be called directly, which ignores that flag. The
 * sources are exposed to reflection as one whole list, read by copy and replaced through
 * SetSources.
 */
#include "engine/physics/PositionConstraint.h"

#include "engine/core/Node.h"
#include "engine/data/Reflector.h"

void ConstraintSource::Reflect(Reflector<ConstraintSource>& r) {
  r.Field("sourceTransform", &ConstraintSource::sourceTransform).Field("weight", &ConstraintSource::weight);
}

namespace {
std::vector<ConstraintSource> GetSources(const PositionConstraint& c) {
  std::vector<ConstraintSource> out;
  for (int i = 0; i < c.SourceCount(); ++i) out.push_back(c.GetSource(i));
  return out;
}
void SetSourcesField(PositionConstraint& c, std::vector<ConstraintSource> v) { c.SetSources(std::move(v)); }
}  // namespace

void PositionConstraint::Reflect(Reflector<PositionConstraint>& r) {
  r.Field("constraintActive", &PositionConstraint::constraintActive)
      .Field("weight", &PositionConstraint::weight)
      .Field("translationOffset", &PositionConstraint::translationOffset)
      .Property<std::vector<ConstraintSource>>("sources", &GetSources, &SetSourcesField);
}

int PositionConstraint::AddSource(ConstraintSource source) {
  sources_.push_back(std::move(source));
  return static_cast<int>(sources_.size()) - 1;
}

void PositionConstraint::RemoveSource(int index) {
  if (index < 0 || index >= SourceCount()) return;
  // Later sources move down by one, so indices that AddSource returned for them no longer match.
  sources_.erase(sources_.begin() + index);
}

void PositionConstraint::SetSource(int index, ConstraintSource source) {
  if (index < 0 || index >= SourceCount()) return;
  sources_[static_cast<std::size_t>(index)] = std::move(source);
}

void PositionConstraint::Apply() {
  Vector3 sum{};
  float total = 0.0f;
  for (const ConstraintSource& s : sources_) {
    Node* n = s.sourceTransform.Get();
    // Negative weights are skipped like zero, so total only grows and the test below also prevents
    // a division by zero.
    if (!n || s.weight <= 0.0f) continue;
    sum += n->transform.Position() * s.weight;
    total += s.weight;
  }
  if (total <= 0.0f) return;
  // Sources at x = 0 with weight 1 and x = 10 with weight 3 give 30 / 4 = 7.5; an offset of 1
  // makes the target 8.5.
  const Vector3 target = sum / total + translationOffset;
  Transform& t = transform();
  t.SetPosition(Vector3::LerpUnclamped(t.Position(), target, weight < 0.0f ? 0.0f : (weight > 1.0f ? 1.0f : weight)));
}

void PositionConstraint::LateUpdate() {
  if (constraintActive) Apply();
}
