#pragma once
// Several special materials on one renderer, one per slot:
//   { "$type": "AmbianceSpecialColorArray", "ids": [ { "rendererIdx": 1, "specialMatId": "Trim" } ] }
#include <string>
#include <vector>

#include "engine/data/Reflector.h"
#include "game/ambiance/AmbianceSpecialBase.h"

namespace Ambiance {

struct MaterialOverride {
  int32_t rendererIdx = 0;
  std::string specialMatId;

  static void Reflect(Reflector<MaterialOverride>& r) {
    r.Field("rendererIdx", &MaterialOverride::rendererIdx).Field("specialMatId", &MaterialOverride::specialMatId);
  }
};

class AmbianceSpecialColorArray : public AmbianceSpecialBase {
 public:
  std::vector<MaterialOverride> ids;

  // An unknown id stops without changing the renderer; a slot past its list is logged
  // and the other overrides still apply.
  void Apply() override;
  void ValidateFields(LoadContext& ctx) const;

  static void Reflect(Reflector<AmbianceSpecialColorArray>& r) {
    r.Field<bool>("autoApply", &AmbianceSpecialColorArray::autoApply).Field("ids", &AmbianceSpecialColorArray::ids);
  }
};

}  // namespace Ambiance
