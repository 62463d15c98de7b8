#pragma once
// One weapon of the weapon-change popup: its thumbnail, the level it unlocks at, and the
// animator bools "Current" and "Unlocked" (a locked weapon also shows its lock).
#include <functional>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/widgets/UIIncrementableCounter.h"

class AppController;
class WeaponDef;

class UIWeaponChangeSlot : public Behaviour {
 public:
  Ref<Animator> anim;
  Ref<Button> button;
  Ref<Image> thumb;
  Ref<Toolkit::UIIncrementableCounter> lockLevel;
  Ref<Node> currentMark;  // optional: shown on the current weapon
  Ref<Node> lockMark;     // optional: shown on a locked weapon

  // The button's listeners are replaced by `onClick` alone.
  void Setup(const WeaponDef& w, AppController& app, std::function<void()> onClick);

  static void Reflect(Reflector<UIWeaponChangeSlot>& r) {
    r.Field("anim", &UIWeaponChangeSlot::anim)
        .Field("button", &UIWeaponChangeSlot::button)
        .Field("thumb", &UIWeaponChangeSlot::thumb)
        .Field("lockLevel", &UIWeaponChangeSlot::lockLevel)
        .Field("currentMark", &UIWeaponChangeSlot::currentMark)
        .Field("lockMark", &UIWeaponChangeSlot::lockMark);
  }
};
