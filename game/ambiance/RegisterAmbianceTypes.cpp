/*
 * Makes the ambiance assets and behaviours known to TypeRegistry by name. Such names appear as
 * "$type" in scene data, so changing a string here breaks the data that uses it.
 */
#include "game/ambiance/RegisterAmbianceTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/ambiance/AmbianceController.h"
#include "game/ambiance/AmbianceDef.h"
#include "game/ambiance/AmbiancePrefabSpawner.h"
#include "game/ambiance/AmbianceSpecialColor.h"
#include "game/ambiance/AmbianceSpecialColorArray.h"
#include "game/ambiance/AmbiancesDef.h"
#include "game/ambiance/AmbiantParticleColor.h"

void RegisterAmbianceTypes() {
  using namespace Ambiance;
  TypeRegistry::Register<AmbianceDef>("AmbianceDef");
  TypeRegistry::Register<AmbiancesDef>("AmbiancesDef");
  TypeRegistry::Register<AmbianceController, Behaviour>("AmbianceController");
  // AmbianceSpecialBase is not registered here; this type and the array version list its autoApply
  // in their own Reflect.
  TypeRegistry::Register<AmbianceSpecialColor, Behaviour>("AmbianceSpecialColor");
  TypeRegistry::Register<AmbianceSpecialColorArray, Behaviour>("AmbianceSpecialColorArray");
  TypeRegistry::Register<AmbiantParticleColor, Behaviour>("AmbiantParticleColor");
  TypeRegistry::Register<AmbiancePrefabSpawner, Toolkit::PrefabSpawner>("AmbiancePrefabSpawner");
}
