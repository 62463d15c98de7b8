/*
 * Resolves what a weapon asset offers at run time: the Weapon on its template, the thumbnail for
 * the active UI and the localized name.
 */
#include "game/weapons/WeaponDef.h"

#include "game/services/ab/ABFeatures.h"
#include "game/services/ab/ABFeaturesController.h"
#include "game/toolkit/LocalizationManager.h"
#include "game/toolkit/LocalizationUtils.h"
#include "game/weapons/Weapon.h"

const Weapon* WeaponDef::WeaponPrefab() const {
  const Node* root = prefab.Get();
  return root ? root->GetComponent<Weapon>() : nullptr;
}

const Sprite* WeaponDef::GetThumbnail() const {
  Toolkit::ABFeaturesController* features = Toolkit::ABFeaturesController::Instance();
  // The new picture needs all three; with no features controller the plain thumbnail is returned.
  if (thumbnail_new && features && features->IsFeatureActive(ABFeatures::UI_REWORK)) return thumbnail_new;
  return thumbnail;
}

std::string WeaponDef::GetLocalizedName(const std::string& id) {
  // Prefix and id are lowered together: id "Bat" gives the key "weapon_bat".
  const std::string key = Toolkit::LocalizationUtils::LowerInvariant("weapon_" + id);
  const Toolkit::LocalizationManager* manager = Toolkit::LocalizationManager::Instance();
  return manager ? manager->Localize(key) : Toolkit::LocalizationUtils::Localize(nullptr, key);
}
