/*
 * Reports empty locale data as load errors under the field concerned, and lets one locale be tried
 * out through the live manager.
 */
#include "game/toolkit/LocaleDef.h"

#include "engine/data/LoadContext.h"
#include "game/toolkit/LocalizationManager.h"

namespace Toolkit {

void LocaleDef::Test() const {
  if (auto* manager = LocalizationManager::Instance()) manager->TestLocale(this);
}

void LocaleDef::Validate(LoadContext& ctx) {
  if (!keys.empty()) return;
  LoadContext::Scope s(ctx, "keys");
  ctx.Error("expected at least one text");
}

void LocalesList::Validate(LoadContext& ctx) {
  LoadContext::Scope s(ctx, "locales");
  if (locales.empty()) ctx.Error("expected at least one locale, the default first");
  for (std::size_t i = 0; i < locales.size(); ++i) {
    // The index scope opens only for a null entry, so the error carries that entry's position in
    // the list.
    if (locales[i]) continue;
    LoadContext::Scope si(ctx, i);
    ctx.Error("expected the path of a LocaleDef asset, got none");
  }
}

}  // namespace Toolkit
