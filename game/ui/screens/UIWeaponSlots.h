#pragma once
// The small static wheel of the main menu: the current weapon in its selected slot, the
// other unlocked weapons around it, repeated (current one included) when there are more
// slots than weapons.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Image.h"

class WeaponDef;

class UIWeaponSlots : public Behaviour {
 public:
  std::vector<Ref<Image>> slots;
  Ref<Image> selectedSlot;  // one of `slots`: shows the current weapon

  // Shuffles `fullList` in place and moves `current` to its front.
  void SetWeapons(std::vector<const WeaponDef*>& fullList, const WeaponDef* current);

  static void Reflect(Reflector<UIWeaponSlots>& r) {
    r.Field("slots", &UIWeaponSlots::slots).Field("selectedSlot", &UIWeaponSlots::selectedSlot);
  }
};
