#pragma once
// The template spawner over plain nodes:
//   { "$type": "PrefabSpawner", "prefab": "@templates/level/Coin" }
#include "game/toolkit/GenericPrefabSpawner.h"

namespace Toolkit {

class PrefabSpawner : public GenericPrefabSpawner<Node> {
 public:
  // Spawns the spawner on `root` (if any), then those on the active nodes below, each once.
  static void RecursiveSpawn(Node& root);

  static void Reflect(Reflector<PrefabSpawner>& r) { r.Field<Ref<Node>>("prefab", &PrefabSpawner::prefab); }
};

}  // namespace Toolkit
