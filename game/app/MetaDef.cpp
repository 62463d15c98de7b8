/*
 * Checks the item lists and the wheel frequency, reporting problems through the LoadContext
 * without returning early.
 */
#include "game/app/MetaDef.h"

#include <string>

#include "engine/data/LoadContext.h"

namespace {

// An empty list is an error only when required. For skins holding {a, null, b}, only index 1 is
// reported, inside both the field's scope and the index's scope.
template <class T>
void CheckItems(const std::vector<const T*>& items, const char* field, bool required, LoadContext& ctx) {
  LoadContext::Scope s(ctx, field);
  if (required && items.empty()) ctx.Error("expected at least one item, the default first");
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i]) continue;
    LoadContext::Scope si(ctx, i);
    ctx.Error("expected the path of an item definition, got none");
  }
}

}  // namespace

void MetaDef::Validate(LoadContext& ctx) {
  if (wheelFrequency < 0) {
    LoadContext::Scope s(ctx, "wheelFrequency");
    ctx.Error("expected 0 (never) or a positive frequency, got " + std::to_string(wheelFrequency));
  }
  CheckItems(skins, "skins", true, ctx);
  CheckItems(weapons, "weapons", true, ctx);
  CheckItems(victoryDances, "victoryDances", false, ctx);
  CheckItems(pets, "pets", false, ctx);
}
