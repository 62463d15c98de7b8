/*
 * Reorders the caller's list with the current weapon first, then deals the rest over the slots
 * other than the selected one.
 */
#include "game/ui/screens/UIWeaponSlots.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/ui/screens/WeaponShuffle.h"
#include "game/weapons/WeaponDef.h"

void UIWeaponSlots::SetWeapons(std::vector<const WeaponDef*>& fullList, const WeaponDef* current) {
  Log::Info("weapon: start");
  WeaponShuffle::Shuffle(fullList);
  // Erasing before inserting leaves `current` in the list exactly once, even if it was missing or
  // repeated.
  std::erase(fullList, current);
  fullList.insert(fullList.begin(), current);
  if (Image* selected = selectedSlot.Get(); selected && current) selected->sprite = current->GetThumbnail();

  std::vector<Image*> images;
  for (const Ref<Image>& slot : slots) {
    if (Image* image = slot.Get(); image && image != selectedSlot.Get()) images.push_back(image);
  }
  std::vector<const WeaponDef*> weapons(fullList.begin() + 1, fullList.end());
  std::size_t next = 0;
  for (Image* image : images) {
    if (next >= weapons.size()) {
      // Later rounds include the current weapon: with A current, B and C unlocked and six slots,
      // the pictures run B, C, A, B, C, A.
      weapons = fullList;
      next = 0;
      Log::Info("weapon: loop");
    }
    const WeaponDef* w = weapons[next++];
    const Sprite* thumb = w ? w->GetThumbnail() : nullptr;
    image->sprite = thumb;
    Log::Info("weapon: {} for {}", thumb ? thumb->Name() : std::string(), image->node().Name());
  }
  Log::Info("weapon: end");
}
