/*
 * Builds the lowered localization key for a skin id and looks it up, so id "Ninja" reads
 * "skin_ninja".
 */
#include "game/meta/PlayerSkinDef.h"

#include "game/toolkit/LocalizationManager.h"
#include "game/toolkit/LocalizationUtils.h"

std::string PlayerSkinDef::GetLocalizedName(const std::string& id) {
  const std::string key = Toolkit::LocalizationUtils::LowerInvariant("skin_" + id);
  const Toolkit::LocalizationManager* manager = Toolkit::LocalizationManager::Instance();
  // With no manager instance, the static helper gets the key instead.
  return manager ? manager->Localize(key) : Toolkit::LocalizationUtils::Localize(nullptr, key);
}
