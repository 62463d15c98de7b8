#pragma once
// The meta game's definition: the unlockable items offered to the player, each list in
// shop order with its default item first, and how often a won level forces the weapon
// wheel.
#include <cstdint>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/data/Reflector.h"
#include "game/meta/PetDef.h"
#include "game/meta/PlayerSkinDef.h"
#include "game/meta/PlayerVictoryDanceDef.h"
#include "game/weapons/WeaponDef.h"

class MetaDef : public Asset {
 public:
  int32_t wheelFrequency = 5;  // every this-many-th won level; 0 never
  std::vector<const PlayerSkinDef*> skins;
  std::vector<const WeaponDef*> weapons;
  std::vector<const PlayerVictoryDanceDef*> victoryDances;
  std::vector<const PetDef*> pets;

  // Load errors: no skin or no weapon (the player needs a default of each), an entry that
  // names no item, a negative wheel frequency.
  void Validate(LoadContext& ctx) override;

  static void Reflect(Reflector<MetaDef>& r) {
    r.Field("wheelFrequency", &MetaDef::wheelFrequency)
        .Field("skins", &MetaDef::skins)
        .Field("weapons", &MetaDef::weapons)
        .Field("victoryDances", &MetaDef::victoryDances)
        .Field("pets", &MetaDef::pets);
  }
};
