#pragma once
// The parameter values of one animator, laid out as its state machine declares them
// (bools and triggers stored as 0 or 1), and the conditions of transitions over them.
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"

class Object;

class AnimatorParameters {
 public:
  // Back to the declared defaults of `graph` (none: no parameters).
  void Reset(const AnimatorController* graph);
  const AnimatorController* Graph() const { return graph_; }

  // Index of parameter `id` when it can be used as `type` (bools and triggers stand for each
  // other); otherwise -1, with a warning naming `who` and the operation `op`.
  int Find(int id, AnimatorParameterType type, const char* op, const std::string& who, const Object* context) const;
  bool Has(int id) const { return graph_ && graph_->FindParameter(id) >= 0; }
  int Count() const { return static_cast<int>(values_.size()); }
  float Value(int index) const { return values_[static_cast<std::size_t>(index)]; }
  void Set(int index, float value) { values_[static_cast<std::size_t>(index)] = value; }
  // 0 for an unknown id.
  float ValueOf(int id) const;

  // Every condition of the transition holds (its exit time is the animator's business).
  bool ConditionsHold(const AnimatorTransitionDef& t) const;
  // Resets the triggers the transition tests: firing consumes them.
  void ConsumeTriggers(const AnimatorTransitionDef& t);

 private:
  const AnimatorController* graph_ = nullptr;
  std::vector<float> values_;
};
