#include "game/meta/RegisterMetaTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/meta/PetDef.h"
#include "game/meta/PlayerSkinDef.h"
#include "game/meta/PlayerVictoryDanceDef.h"
#include "game/meta/WeaponDef.h"

// IdleController and the missions work on the saved record, so the application shell
// registers them.
void RegisterMetaTypes() {
  TypeRegistry::Register<WeaponDef>("WeaponDef");
  TypeRegistry::Register<PlayerSkinDef>("PlayerSkinDef");
  TypeRegistry::Register<PlayerVictoryDanceDef>("PlayerVictoryDanceDef");
  TypeRegistry::Register<PetDef>("PetDef");
}
