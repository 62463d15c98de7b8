#pragma once
// One visual theme: fog and background colours, the colours of the shared special
// materials, and the props spawned at marker points. Designer data: assets/ambiance/*.json.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/data/Asset.h"
#include "engine/data/Color.h"
#include "engine/data/Reflector.h"
#include "engine/render/Texture.h"

namespace Ambiance {

// The look of one special material under a theme.
struct SpecialColorDef {
  std::string id;
  Color color = Color::White();
  Color colorAdd = Color::Clear();
  Color colorEmission = Color::Clear();
  const Texture* texture = nullptr;  // none: the reference material's texture

  static void Reflect(Reflector<SpecialColorDef>& r) {
    r.Field("id", &SpecialColorDef::id)
        .Field("color", &SpecialColorDef::color)
        .Field("colorAdd", &SpecialColorDef::colorAdd)
        .Field("colorEmission", &SpecialColorDef::colorEmission)
        .Field("texture", &SpecialColorDef::texture);
  }
};

// The prop a theme puts at the markers of one id.
struct SpecialPrefabDef {
  std::string id;
  Ref<Node> prefab;

  static void Reflect(Reflector<SpecialPrefabDef>& r) {
    r.Field("id", &SpecialPrefabDef::id).Field("prefab", &SpecialPrefabDef::prefab);
  }
};

class AmbianceDef : public Asset {
 public:
  Color backgroundColor = Color::White();
  Color fogColor = Color::White();
  std::vector<SpecialColorDef> specialColors;
  std::vector<SpecialPrefabDef> specialPrefabs;
  const AmbianceDef* fireAmbiance = nullptr;  // used instead when applied on fire

  // The first entry with this id, or null.
  const SpecialColorDef* GetSpecialColor(std::string_view id) const;
  const SpecialPrefabDef* GetSpecialPrefab(std::string_view id) const;
  // Testing aids: apply this theme at once through the scene's controller.
  void Try() const;
  void TryFire() const;

  static void Reflect(Reflector<AmbianceDef>& r) {
    r.Field("backgroundColor", &AmbianceDef::backgroundColor)
        .Field("fogColor", &AmbianceDef::fogColor)
        .Field("specialColors", &AmbianceDef::specialColors)
        .Field("specialPrefabs", &AmbianceDef::specialPrefabs)
        .Field("fireAmbiance", &AmbianceDef::fireAmbiance);
  }
};

}  // namespace Ambiance
