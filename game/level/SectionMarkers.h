#pragma once
// Marker behaviours placed in section and spawn-group templates. They carry no logic of
// their own: assembly and the waves find them by type.
//
//   AIWaveCont       groups the enemy spawn points of one wave (a Section's `waves`)
//   AISpawnGroupPos  a slot where assembly places a spawn group drawn from CoreDef.spawnGroups
//   AISpawnGroup     the root of a spawn-group template: a set of enemy spawn points
//   AISpawnPos       one enemy spawn point
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"

class AIWaveCont : public Behaviour {
 public:
  static void Reflect(Reflector<AIWaveCont>&) {}
};

class AISpawnGroupPos : public Behaviour {
 public:
  static void Reflect(Reflector<AISpawnGroupPos>&) {}
};

class AISpawnGroup : public Behaviour {
 public:
  static void Reflect(Reflector<AISpawnGroup>&) {}
};

class AI;

class AISpawnPos : public Behaviour {
 public:
  Ref<Node> forcePrefab;  // an enemy template that must be used here; none: drawn by difficulty
  Event<AI*> onAiSpawned;

  void OnAiSpawned(AI* ai) { onAiSpawned.Invoke(ai); }

  static void Reflect(Reflector<AISpawnPos>& r) { r.Field("forcePrefab", &AISpawnPos::forcePrefab); }
};
