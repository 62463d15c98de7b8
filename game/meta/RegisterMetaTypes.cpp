#include "game/meta/RegisterMetaTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/meta/PetDef.h"
#include "game/meta/PlayerSkinDef.h"
#include "game/meta/PlayerVictoryDanceDef.h"

// IdleController and the missions work on the saved record, so the application shell
// registers them; the weapon definition registers with the weapons.
void RegisterMetaTypes() {
  TypeRegistry::Register<PlayerSkinDef>("PlayerSkinDef");
  TypeRegistry::Register<PlayerVictoryDanceDef>("PlayerVictoryDanceDef");
  TypeRegistry::Register<PetDef>("PetDef");
}
