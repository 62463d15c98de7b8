/*
 * Looks a key up through the localisation manager, formatting only when arguments are given, and
 * falls back to the key without a manager.
 */
#include "game/ui/overlays/OverlayTexts.h"

#include "game/toolkit/LocalizationManager.h"

namespace OverlayTexts {

std::string Localize(const std::string& key, const std::vector<Toolkit::FormatArg>& args) {
  const Toolkit::LocalizationManager* loc = Toolkit::LocalizationManager::Instance();
  if (!loc) return key;
  return args.empty() ? loc->Localize(key) : loc->LocalizeFormat(key, args);
}

}  // namespace OverlayTexts
