#pragma once
// A look of the player: the player template dressed this way.
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/meta/CustomizableDef.h"

class PlayerSkinDef : public CustomizableDef {
 public:
  Ref<Node> playerPrefab;  // a player template

  // The current locale's text of the key "skin_" + id, the key lowered (ASCII rules,
  // whatever the language); the text as written.
  std::string GetLocalizedName() const { return GetLocalizedName(Id()); }
  static std::string GetLocalizedName(const std::string& id);

  static void Reflect(Reflector<PlayerSkinDef>& r) {
    ReflectBase(r);
    r.Field("playerPrefab", &PlayerSkinDef::playerPrefab);
  }
};
