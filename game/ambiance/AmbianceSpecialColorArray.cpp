/*
 * Swaps several slots of one renderer in a single pass: its material list is copied, edited with
 * the controller's shared materials and written back once. ValidateFields can refuse negative
 * slots from the data alone; the upper limit depends on the renderer, so Apply checks it.
 */
#include "game/ambiance/AmbianceSpecialColorArray.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/data/LoadContext.h"
#include "engine/render/Renderer.h"
#include "game/ambiance/AmbianceController.h"

namespace Ambiance {

void AmbianceSpecialColorArray::Apply() {
  Renderer* renderer = node().GetComponent<Renderer>();
  if (!renderer) return;
  AmbianceController* controller = AmbianceController::Instance();
  if (!controller) return;  // a scene without themes keeps the template's own materials
  // Edits stay in this local list until SetSharedMaterials, so the early return below also drops
  // the overrides already made.
  std::vector<const Material*> materials = renderer->SharedMaterials();
  for (const MaterialOverride& o : ids) {
    Material* m = controller->GetSpecialMat(o.specialMatId);
    if (!m) {
      Log::Error("AmbianceSpecialColorArray failed to find special material id " + o.specialMatId, this);
      return;
    }
    // With two materials, slots 0 and 1 fit and 2 is logged with a max index of 1. If two
    // overrides name one slot, the later wins.
    if (o.rendererIdx >= 0 && o.rendererIdx < static_cast<int32_t>(materials.size())) {
      materials[static_cast<std::size_t>(o.rendererIdx)] = m;
    } else {
      Log::Error(fmt::format("AmbianceSpecialColorArray failed to set material at index {}, renderer max index is {}",
                             o.rendererIdx, static_cast<int>(materials.size()) - 1),
                 this);
    }
  }
  renderer->SetSharedMaterials(std::move(materials));
}

}  // namespace Ambiance

namespace Ambiance {

void AmbianceSpecialColorArray::ValidateFields(LoadContext& ctx) const {
  LoadContext::Scope list(ctx, "ids");
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (ids[i].rendererIdx >= 0) continue;
    LoadContext::Scope item(ctx, i);
    LoadContext::Scope field(ctx, "rendererIdx");
    ctx.Error("expected a material slot of at least 0, got " + std::to_string(ids[i].rendererIdx));
  }
}

}  // namespace Ambiance
