/*
 * Answers lookups over the theme list and the reference materials, and reports incomplete entries
 * through the load context.
 */
#include "game/ambiance/AmbiancesDef.h"

#include "engine/data/LoadContext.h"

namespace Ambiance {

const AmbianceDef* AmbiancesDef::FindByName(std::string_view name) const {
  for (const AmbianceDef* a : ambiances) {
    // Validate reports empty slots but does not remove them, hence the null test.
    if (a && a->Name() == name) return a;
  }
  return nullptr;
}

const Material* AmbiancesDef::GetReferenceMat(std::string_view id) const {
  const Material* found = nullptr;
  for (const SpecialMatDef& d : specialsMatRef) {
    // The scan has no early exit, so the last matching entry decides, even if its material is
    // null.
    if (d.id == id) found = d.materialRef;
  }
  return found;
}

void AmbiancesDef::Validate(LoadContext& ctx) {
  {
    // The enclosing block closes this scope before the next list opens; otherwise errors of
    // specialsMatRef would be reported under "ambiances".
    LoadContext::Scope list(ctx, "ambiances");
    for (std::size_t i = 0; i < ambiances.size(); ++i) {
      if (ambiances[i]) continue;
      LoadContext::Scope item(ctx, i);
      ctx.Error("expected an ambiance (an AmbianceDef), got none");
    }
  }
  LoadContext::Scope list(ctx, "specialsMatRef");
  for (std::size_t i = 0; i < specialsMatRef.size(); ++i) {
    LoadContext::Scope item(ctx, i);
    if (specialsMatRef[i].id.empty()) {
      LoadContext::Scope field(ctx, "id");
      ctx.Error("expected a special material id, got \"\"");
    }
    if (!specialsMatRef[i].materialRef) {
      LoadContext::Scope field(ctx, "materialRef");
      ctx.Error("expected a reference material, got none");
    }
  }
}

}  // namespace Ambiance
