/*
 * Looks features up by exact id and checks the list at load. Each empty id is reported under its
 * own index, so one pass shows them all.
 */
#include "game/services/ab/ABFeaturesDef.h"

#include "engine/data/LoadContext.h"

namespace Toolkit {

const ABFeature* ABFeaturesDef::Find(std::string_view id) const {
  for (const ABFeature& f : features) {
    if (f.id == id) return &f;
  }
  return nullptr;
}

void ABFeaturesDef::Validate(LoadContext& ctx) {
  LoadContext::Scope list(ctx, "features");
  for (std::size_t i = 0; i < features.size(); ++i) {
    if (!features[i].id.empty()) continue;
    LoadContext::Scope item(ctx, i);
    LoadContext::Scope field(ctx, "id");
    ctx.Error("expected a feature id, got \"\"");
  }
}

}  // namespace Toolkit
