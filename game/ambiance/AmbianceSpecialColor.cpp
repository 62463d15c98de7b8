#include "game/ambiance/AmbianceSpecialColor.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/data/LoadContext.h"
#include "engine/render/Renderer.h"
#include "game/ambiance/AmbianceController.h"

namespace Ambiance {

void AmbianceSpecialColor::Apply() {
  Renderer* renderer = node().GetComponent<Renderer>();
  if (!renderer) return;
  // A scene without themes keeps the template's own materials.
  AmbianceController* controller = AmbianceController::Instance();
  if (!controller) return;
  Material* m = controller->GetSpecialMat(id);
  if (!m) {
    Log::Error("AmbianceSpecialColor failed to find special material id " + id, this);
    return;
  }
  if (matIdx < 0) return;  // refused by validation; kept harmless at run time
  renderer->SetSharedMaterial(matIdx, m);
}

}  // namespace Ambiance

namespace Ambiance {

void AmbianceSpecialColor::ValidateFields(LoadContext& ctx) const {
  if (matIdx >= 0) return;
  LoadContext::Scope field(ctx, "matIdx");
  ctx.Error("expected a material slot of at least 0, got " + std::to_string(matIdx));
}

}  // namespace Ambiance
