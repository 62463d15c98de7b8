#pragma once
// The instancing half of an AnimatorWrapper: the instanced player, its match table and the
// clips it still has to play. Parameter changes come in through OnBool/OnFloat/OnTrigger
// and become clip sequences; Step advances a sequence whose first clip has ended.
//
// A bool or float change is refused while the first clip waits for its exit time, and a
// change toward the clip already playing keeps the sequence where it is; a trigger always
// replaces the sequence. Steady play allocates nothing: the sequence keeps its capacity and
// clip names are short.
#include <string>
#include <vector>

#include "engine/anim/InstancedAnimationPlayer.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/actors/AnimationSequence.h"
#include "game/actors/ParameterMatching.h"

struct InstancedPlayerData {
  std::string defaultInstancingAnimId;  // played first
  Ref<InstancedAnimationPlayer> animInstanced;  // optional
  std::vector<ParameterMatching> parameterMatches;
  std::vector<AnimationSequence> currentAnimationSequence;  // run-time

  // Fills the ids from the parameter names.
  void ResolveIds();
  // None without a player active in the scene, with the global switch off or no match.
  const ParameterMatching* GetAnimationForParameter(int id, bool value) const;
  void PlayAnimation(const ParameterMatching& match);
  bool TryPlayAnimation(const ParameterMatching& match);

  void OnBool(int id, bool value);
  void OnFloat(int id, float value);
  void OnTrigger(int id);
  void Step();

  static void Reflect(Reflector<InstancedPlayerData>& r) {
    r.Field("defaultInstancingAnimId", &InstancedPlayerData::defaultInstancingAnimId)
        .Field("animInstanced", &InstancedPlayerData::animInstanced)
        .Field("parameterMatches", &InstancedPlayerData::parameterMatches);
  }
};
