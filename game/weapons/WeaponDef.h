#pragma once
// A weapon the player can hold: an unlockable item that also unlocks by player level. The
// attack tuning lives on the weapon template. The weapon's id is the asset's name.
#include <cstdint>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Sprite.h"
#include "game/meta/CustomizableDef.h"

class Weapon;

class WeaponDef : public CustomizableDef {
 public:
  const Sprite* thumbnail_new = nullptr;  // shown instead of the thumbnail under "UI_Rework"
  Ref<Node> prefab;                       // the weapon template; its root carries the Weapon
  int64_t unlockAfterLevel = 10;          // player level from which it is unlocked

  int64_t GetUnlockLevel() const { return unlockAfterLevel; }
  // The Weapon on the template's root, or null (no template, or a root without one).
  const Weapon* WeaponPrefab() const;
  // thumbnail_new while the "UI_Rework" feature is on (and it is set), else the thumbnail.
  const Sprite* GetThumbnail() const;
  // The current locale's text of the key "weapon_" + id, the key lowered (ASCII rules,
  // whatever the language); the text as written.
  std::string GetLocalizedName() const { return GetLocalizedName(Id()); }
  static std::string GetLocalizedName(const std::string& id);

  static void Reflect(Reflector<WeaponDef>& r) {
    ReflectBase(r);
    r.Field("thumbnail_new", &WeaponDef::thumbnail_new)
        .Field("prefab", &WeaponDef::prefab)
        .Field("unlockAfterLevel", &WeaponDef::unlockAfterLevel);
  }
};
