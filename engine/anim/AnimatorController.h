#pragma once
// A state machine (designer data, assets/anim/controllers/<Name>.json):
//
//   { "$type": "AnimatorController",
//     "parameters": [ { "name": "WalkSpeed", "type": "float" }, { "name": "Dying", "type": "trigger" } ],
//     "defaultState": "Idle",
//     "states": [
//       { "name": "Idle", "clip": "anim/clips/Idle", "loop": true,
//         "transitions": [ { "to": "Walk", "duration": 0.15,
//                            "conditions": [ { "parameter": "WalkSpeed", "mode": "greater", "threshold": 0.1 } ] } ] },
//       { "name": "Walk", "clip": "anim/clips/Walk", "loop": true, "speedParameter": "WalkSpeed", ... } ],
//     "anyStateTransitions": [ { "to": "Dying", "conditions": [ { "parameter": "Dying" } ], "duration": 0.1 } ] }
//
// Parameter ids are AnimHash of their names. Loading checks every name a transition,
// condition or state refers to.
#include <string>
#include <vector>

#include "engine/anim/AnimatorGraph.h"
#include "engine/anim/RuntimeAnimatorController.h"

class AnimatorController final : public RuntimeAnimatorController {
 public:
  std::vector<AnimatorParameterDef> parameters;
  std::string defaultState;  // "" is the first state
  std::vector<AnimatorStateDef> states;
  std::vector<AnimatorTransitionDef> anyStateTransitions;

  const AnimatorController* Graph() const override { return this; }
  const AnimationClip* ResolveClip(const AnimationClip* clip) const override { return clip; }

  // Resolves names to indices; for controllers made in code. Answers false and logs each
  // fault when the graph is inconsistent. Loading does the same through Validate.
  bool Prepare();
  void Validate(LoadContext& ctx) override;

  bool IsPrepared() const { return prepared_; }
  int DefaultStateIndex() const { return defaultIndex_; }
  int FindState(int nameHash) const;
  int FindStateByName(std::string_view name) const;
  int FindParameter(int id) const;  // -1 when none
  int ParameterId(int index) const { return parameterIds_[static_cast<std::size_t>(index)]; }

  static void Reflect(Reflector<AnimatorController>& r) {
    r.Field("parameters", &AnimatorController::parameters)
        .Field("defaultState", &AnimatorController::defaultState)
        .Field("states", &AnimatorController::states)
        .Field("anyStateTransitions", &AnimatorController::anyStateTransitions);
  }

 private:
  void ResolveTransition(AnimatorTransitionDef& t, LoadContext& ctx);

  std::vector<int> parameterIds_;
  int defaultIndex_ = 0;
  bool prepared_ = false;
};
