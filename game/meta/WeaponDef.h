#pragma once
// A weapon the player can hold: an unlockable item that also unlocks by player level. The
// attack tuning lives on the weapon template.
#include <cstdint>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Sprite.h"
#include "game/meta/CustomizableDef.h"

class WeaponDef : public CustomizableDef {
 public:
  const Sprite* thumbnail_new = nullptr;  // shown instead of the thumbnail under "UI_Rework"
  Ref<Node> prefab;                       // the weapon template
  int64_t unlockAfterLevel = 10;          // player level from which it is unlocked

  int64_t GetUnlockLevel() const { return unlockAfterLevel; }

  static void Reflect(Reflector<WeaponDef>& r) {
    ReflectBase(r);
    r.Field("thumbnail_new", &WeaponDef::thumbnail_new)
        .Field("prefab", &WeaponDef::prefab)
        .Field("unlockAfterLevel", &WeaponDef::unlockAfterLevel);
  }
};
