#pragma once
// Puts the shared special material `id` into slot `matIdx` of the renderer on its node:
//   { "$type": "AmbianceSpecialColor", "id": "Ground", "matIdx": 0 }
#include <string>

#include "engine/data/Reflector.h"
#include "game/ambiance/AmbianceSpecialBase.h"

namespace Ambiance {

class AmbianceSpecialColor : public AmbianceSpecialBase {
 public:
  std::string id;
  int32_t matIdx = 0;

  void Apply() override;
  void ValidateFields(LoadContext& ctx) const;

  static void Reflect(Reflector<AmbianceSpecialColor>& r) {
    r.Field<bool>("autoApply", &AmbianceSpecialColor::autoApply)
        .Field("id", &AmbianceSpecialColor::id)
        .Field("matIdx", &AmbianceSpecialColor::matIdx);
  }
};

}  // namespace Ambiance
