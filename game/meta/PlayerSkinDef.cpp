#include "game/meta/PlayerSkinDef.h"

#include <cctype>

#include "game/toolkit/LocalizationManager.h"
#include "game/toolkit/LocalizationUtils.h"

std::string PlayerSkinDef::GetLocalizedName(const std::string& id) {
  const Toolkit::LocalizationManager* manager = Toolkit::LocalizationManager::Instance();
  std::string text =
      manager ? manager->Localize("skin_" + id) : Toolkit::LocalizationUtils::Localize(nullptr, "skin_" + id);
  // Byte-wise on purpose: the lowering must not depend on the device's language.
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}
