/*
 * Paints one slot from the controller's current and unlocked state at the moment of the call;
 * nothing here refreshes it later.
 */
#include "game/ui/screens/UIWeaponChangeSlot.h"

#include "game/app/AppController.h"
#include "game/weapons/WeaponDef.h"

void UIWeaponChangeSlot::Setup(const WeaponDef& w, AppController& app, std::function<void()> onClick) {
  // Compared by address, so `w` must be the very definition object the controller holds, not a
  // copy.
  const bool current = app.WeaponController().GetCurrent() == &w;
  const bool unlocked = app.WeaponController().IsUnlocked(w);
  if (Animator* a = anim.Get()) {
    a->SetBool(Animator::StringToHash("Current"), current);
    a->SetBool(Animator::StringToHash("Unlocked"), unlocked);
  }
  if (Node* mark = currentMark.Get()) mark->SetActive(current);
  if (Node* mark = lockMark.Get()) mark->SetActive(!unlocked);
  if (Image* image = thumb.Get()) image->sprite = w.GetThumbnail();
  if (Toolkit::UIIncrementableCounter* level = lockLevel.Get()) level->Init(w.unlockAfterLevel);
  if (Button* b = button.Get()) {
    // Without this, a second Setup would leave the earlier callback running on the same click.
    b->onClick.UnsubscribeAll();
    b->onClick.Subscribe(this, std::move(onClick));
  }
}
