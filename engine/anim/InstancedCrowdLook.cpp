/*
 * Checks a look against its library's rig at load, naming the entry at fault, and turns part names
 * into rig indices once so that drawing needs no name lookups.
 */
#include "engine/anim/InstancedCrowdLook.h"

#include "engine/anim/AnimationRig.h"
#include "engine/data/LoadContext.h"

void InstancedCrowdLook::Validate(LoadContext& ctx) {
  if (!library || !library->rig) {
    LoadContext::Scope s(ctx, "library");
    ctx.Error("expected an instanced animation library with a rig");
    return;
  }
  for (std::size_t i = 0; i < parts.size(); ++i) {
    LoadContext::Scope s(ctx, "parts");
    LoadContext::Scope si(ctx, i);
    const InstancedPartLook& p = parts[i];
    if (library->rig->FindPart(p.part) < 0) {
      LoadContext::Scope sp(ctx, "part");
      ctx.Error("expected a part of the rig " + library->rig->Name() + ", no part \"" + p.part + "\"");
    }
    if (!p.mesh || !p.material) ctx.Error("expected both a mesh and a material");
  }
}

void InstancedCrowdLook::ResolveParts() {
  partIndices_.clear();
  // An unknown part still pushes its -1, so entry i here belongs to parts[i]; the renderer skips
  // the negative ones.
  for (const auto& p : parts) partIndices_.push_back(library && library->rig ? library->rig->FindPart(p.part) : -1);
}
