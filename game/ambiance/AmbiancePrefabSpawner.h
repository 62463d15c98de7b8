#pragma once
// A marker that shows the current theme's prop of `prefabId`, renewed at every theme
// change that names another template:
//   { "$type": "AmbiancePrefabSpawner", "prefabId": "Tree" }
#include <string>

#include "game/toolkit/PrefabSpawner.h"

namespace Ambiance {

class AmbiancePrefabSpawner : public Toolkit::PrefabSpawner {
 public:
  std::string prefabId;

  void Awake() override;
  void ApplyPrefab();

  static void Reflect(Reflector<AmbiancePrefabSpawner>& r) { r.Field("prefabId", &AmbiancePrefabSpawner::prefabId); }
};

}  // namespace Ambiance
