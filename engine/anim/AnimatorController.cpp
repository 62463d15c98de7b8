/*
 * Checks a state machine and resolves the names in it to indices. Validate does the work in a
 * fixed order: parameter ids first, since states and conditions look parameters up through them,
 * then states with their transitions, any-state transitions and the default state. Faults are
 * collected rather than stopping at the first, and prepared_ is set only if none were added. The
 * indices go stale when the lists are edited, until Validate runs again.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/AnimHash.h"
#include "engine/core/Log.h"
#include "engine/data/LoadContext.h"

namespace {
const char* ModeName(AnimatorConditionMode m) {
  for (const auto& [value, name] : EnumTraits<AnimatorConditionMode>::entries) {
    // The view's data is used as a C string, so the entries have to be null-terminated, as string
    // literals are.
    if (value == m) return name.data();
  }
  return "?";
}
}  // namespace

bool AnimatorController::Prepare() {
  std::vector<std::string> errors;
  LoadContext ctx(AssetPath().empty() ? Name() : AssetPath(), errors);
  Validate(ctx);
  for (const auto& e : errors) Log::Error(e);
  return errors.empty();
}

void AnimatorController::Validate(LoadContext& ctx) {
  // The context may already hold errors from elsewhere; comparing counts at the end judges this
  // controller alone.
  const std::size_t before = ctx.ErrorCount();
  parameterIds_.clear();
  {
    LoadContext::Scope ps(ctx, "parameters");
    for (std::size_t i = 0; i < parameters.size(); ++i) {
      LoadContext::Scope s(ctx, i);
      const std::string& name = parameters[i].name;
      const int id = AnimHash(name);
      if (name.empty()) {
        LoadContext::Scope n(ctx, "name");
        ctx.Error("expected a parameter name, got none");
      } else if (FindParameter(id) >= 0) {
        LoadContext::Scope n(ctx, "name");
        ctx.Error("expected a unique parameter name, \"" + name + "\" is declared twice");
      }
      // Pushed even after an error, so that parameterIds_[i] always belongs to parameters[i].
      parameterIds_.push_back(id);
    }
  }
  {
    LoadContext::Scope ss(ctx, "states");
    if (states.empty()) ctx.Error("expected at least one state");
    for (std::size_t i = 0; i < states.size(); ++i) {
      LoadContext::Scope s(ctx, i);
      AnimatorStateDef& st = states[i];
      st.nameHash = AnimHash(st.name);
      // The lookup answers the first state with that name, so a duplicate is reported at the later
      // one: "Idle" at 0 and 2 finds 0 for both, and only 2 fails.
      if (st.name.empty() || FindStateByName(st.name) != static_cast<int>(i)) {
        LoadContext::Scope n(ctx, "name");
        ctx.Error(st.name.empty() ? "expected a state name, got none"
                                  : "expected a unique state name, \"" + st.name + "\" is used twice");
      }
      // Cleared first, because a second run could otherwise keep an index whose parameter name has
      // since been removed.
      st.speedParameterIndex = -1;
      if (!st.speedParameter.empty()) {
        LoadContext::Scope n(ctx, "speedParameter");
        st.speedParameterIndex = FindParameter(AnimHash(st.speedParameter));
        if (st.speedParameterIndex < 0 ||
            parameters[static_cast<std::size_t>(st.speedParameterIndex)].type != AnimatorParameterType::FLOAT) {
          ctx.Error("expected the name of a float parameter, got \"" + st.speedParameter + "\"");
          // A parameter of another type was found but cannot serve as a speed, so its index is
          // dropped as well.
          st.speedParameterIndex = -1;
        }
      }
      LoadContext::Scope ts(ctx, "transitions");
      for (std::size_t k = 0; k < st.transitions.size(); ++k) {
        LoadContext::Scope t(ctx, k);
        // Targets are looked up by name, not by nameHash, so a transition may point to a state
        // further down whose hash is not set yet.
        ResolveTransition(st.transitions[k], ctx);
      }
    }
  }
  {
    LoadContext::Scope as(ctx, "anyStateTransitions");
    for (std::size_t k = 0; k < anyStateTransitions.size(); ++k) {
      LoadContext::Scope t(ctx, k);
      ResolveTransition(anyStateTransitions[k], ctx);
    }
  }
  defaultIndex_ = 0;
  if (!defaultState.empty()) {
    defaultIndex_ = FindStateByName(defaultState);
    if (defaultIndex_ < 0) {
      LoadContext::Scope d(ctx, "defaultState");
      ctx.Error("expected the name of a state, no state \"" + defaultState + "\"");
      // Falls back to the first state, the same as an empty name; the error still leaves the
      // controller unprepared.
      defaultIndex_ = 0;
    }
  }
  prepared_ = ctx.ErrorCount() == before;
}

// Fills in toIndex and each condition's parameterIndex, leaving -1 where a name is unknown. It
// needs parameterIds_ complete, so it runs after the parameter pass.
void AnimatorController::ResolveTransition(AnimatorTransitionDef& t, LoadContext& ctx) {
  t.toIndex = FindStateByName(t.to);
  if (t.toIndex < 0) {
    LoadContext::Scope s(ctx, "to");
    ctx.Error("expected the name of a state, no state \"" + t.to + "\"");
  }
  if (t.conditions.empty() && !t.hasExitTime) {
    ctx.Error("expected conditions or an exit time: this transition would fire on every frame");
  }
  if (t.duration < 0.0f) {
    LoadContext::Scope s(ctx, "duration");
    ctx.Error("expected a duration of 0 or more seconds, got " + std::to_string(t.duration));
  }
  if (t.exitTime < 0.0f) {
    LoadContext::Scope s(ctx, "exitTime");
    ctx.Error("expected an exit time of 0 or more, got " + std::to_string(t.exitTime));
  }
  // This scope lasts to the end of the function, so checks on the transition's other fields have
  // to come before it.
  LoadContext::Scope cs(ctx, "conditions");
  for (std::size_t i = 0; i < t.conditions.size(); ++i) {
    LoadContext::Scope s(ctx, i);
    AnimatorCondition& c = t.conditions[i];
    c.parameterIndex = FindParameter(AnimHash(c.parameter));
    if (c.parameterIndex < 0) {
      LoadContext::Scope p(ctx, "parameter");
      ctx.Error("expected the name of a parameter, no parameter \"" + c.parameter + "\"");
      // Without an index there is no type to check the mode against, and -1 would read outside
      // parameters.
      continue;
    }
    const AnimatorParameterType type = parameters[static_cast<std::size_t>(c.parameterIndex)].type;
    // Floats are compared with a threshold, bools are tested either way, and triggers can only be
    // tested for being set: "ifNot" on a trigger is an error.
    const bool fits = type == AnimatorParameterType::FLOAT
                          ? (c.mode == AnimatorConditionMode::GREATER || c.mode == AnimatorConditionMode::LESS)
                      : type == AnimatorParameterType::BOOL
                          ? (c.mode == AnimatorConditionMode::IF || c.mode == AnimatorConditionMode::IF_NOT)
                          : c.mode == AnimatorConditionMode::IF;
    if (!fits) {
      LoadContext::Scope m(ctx, "mode");
      const char* wanted = type == AnimatorParameterType::FLOAT  ? "\"greater\" or \"less\" for a float parameter"
                           : type == AnimatorParameterType::BOOL ? "\"if\" or \"ifNot\" for a bool parameter"
                                                                 : "\"if\" for a trigger parameter";
      ctx.Error(std::string("expected ") + wanted + ", got \"" + ModeName(c.mode) + "\"");
    }
  }
}

// Relies on the hashes that Validate stores, unlike FindStateByName, which works on the names
// themselves.
int AnimatorController::FindState(int nameHash) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].nameHash == nameHash) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::FindStateByName(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// The position in parameterIds_ is also the index into parameters. Before the first Validate the
// list is empty and the answer is -1.
int AnimatorController::FindParameter(int id) const {
  for (std::size_t i = 0; i < parameterIds_.size(); ++i) {
    if (parameterIds_[i] == id) return static_cast<int>(i);
  }
  return -1;
}
