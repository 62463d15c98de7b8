/*
 * Holds an animator's parameter values as floats in the order the graph declares them, so one
 * index serves both lists. Reset has to run first, and again for another graph. Conditions are to
 * be tested before their triggers are consumed, since a cleared trigger would fail its own IF
 * test.
 */
#include "engine/anim/AnimatorParameters.h"

#include "engine/core/Log.h"

void AnimatorParameters::Reset(const AnimatorController* graph) {
  graph_ = graph;
  values_.clear();
  if (!graph) return;
  for (const auto& p : graph->parameters) {
    // A trigger starts unset, whatever its defaultBool says.
    values_.push_back(p.type == AnimatorParameterType::FLOAT ? p.defaultFloat
                      : p.type == AnimatorParameterType::BOOL ? (p.defaultBool ? 1.0f : 0.0f)
                                                              : 0.0f);
  }
}

int AnimatorParameters::Find(int id, AnimatorParameterType type, const char* op, const std::string& who,
                             const Object* context) const {
  if (!graph_) return -1;
  const int i = graph_->FindParameter(id);
  if (i < 0) {
    Log::Warning(context, "Animator of {}: {} of a parameter it does not have (id {})", who, op, id);
    return -1;
  }
  const AnimatorParameterDef& def = graph_->parameters[static_cast<std::size_t>(i)];
  const bool boolLike = type != AnimatorParameterType::FLOAT && def.type != AnimatorParameterType::FLOAT;
  if (def.type != type && !boolLike) {
    Log::Warning(context, "Animator of {}: {} of parameter \"{}\", which has another type", who, op, def.name);
    return -1;
  }
  return i;
}

float AnimatorParameters::ValueOf(int id) const {
  const int i = graph_ ? graph_->FindParameter(id) : -1;
  // The count check covers a graph that has gained parameters since Reset copied the defaults.
  return i >= 0 && i < Count() ? Value(i) : 0.0f;
}

// A transition without conditions holds. Both comparisons are strict: 0.5 against a threshold of
// 0.5 passes neither GREATER nor LESS. Indices must be resolved beforehand, as Value does no
// bounds check.
bool AnimatorParameters::ConditionsHold(const AnimatorTransitionDef& t) const {
  for (const auto& c : t.conditions) {
    const float v = Value(c.parameterIndex);
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::IF: ok = v != 0.0f; break;
      case AnimatorConditionMode::IF_NOT: ok = v == 0.0f; break;
      case AnimatorConditionMode::GREATER: ok = v > c.threshold; break;
      case AnimatorConditionMode::LESS: ok = v < c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

// Bools in the same list keep their value. Needs a graph.
void AnimatorParameters::ConsumeTriggers(const AnimatorTransitionDef& t) {
  for (const auto& c : t.conditions) {
    if (graph_->parameters[static_cast<std::size_t>(c.parameterIndex)].type == AnimatorParameterType::TRIGGER) {
      Set(c.parameterIndex, 0.0f);
    }
  }
}
