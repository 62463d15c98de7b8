#pragma once
// Every theme, in the order the levels cycle through them, and the reference material of
// each special material id. Designer data: assets/ambiance/Ambiances.json.
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/data/Reflector.h"
#include "engine/render/Material.h"
#include "game/ambiance/AmbianceDef.h"

namespace Ambiance {

struct SpecialMatDef {
  std::string id;
  const Material* materialRef = nullptr;

  static void Reflect(Reflector<SpecialMatDef>& r) {
    r.Field("id", &SpecialMatDef::id).Field("materialRef", &SpecialMatDef::materialRef);
  }
};

class AmbiancesDef : public Asset {
 public:
  std::vector<const AmbianceDef*> ambiances;
  std::vector<SpecialMatDef> specialsMatRef;

  const std::vector<const AmbianceDef*>& GetAmbiancesList() const { return ambiances; }
  // The theme of this asset name ("Snow"), or null.
  const AmbianceDef* FindByName(std::string_view name) const;
  // The last reference of this id (a later entry replaces an earlier one), or null.
  const Material* GetReferenceMat(std::string_view id) const;
  // Every listed theme must be set and every reference material given.
  void Validate(LoadContext& ctx) override;

  static void Reflect(Reflector<AmbiancesDef>& r) {
    r.Field("ambiances", &AmbiancesDef::ambiances).Field("specialsMatRef", &AmbiancesDef::specialsMatRef);
  }
};

}  // namespace Ambiance
