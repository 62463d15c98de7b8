#pragma once
// A shop slot of one item kind: the item (none for the random slot), its customisation
// controller and the click callback. Locked items leave "Current" and "Selected" as they
// were on refresh: only an owned item can be the equipped one.
#include <functional>

#include "game/app/AppController.h"
#include "game/ui/screens/UISkinSlotBase.h"

template <class D, class S>
class UISkinSlot : public UISkinSlotBase {
 public:
  using Controller = AppController::ItemController<D, S>;
  using ClickFn = std::function<void(const D*)>;

  const D* skinDef = nullptr;
  Controller* controller = nullptr;  // the application controller's, which outlives the shop

  void Setup(Controller& c, const D* def, ClickFn onClick) {
    controller = &c;
    skinDef = def;
    if (def) ShowThumb(def->thumbnail, def->Id());
    if (Button* b = button.Get()) {
      b->onClick.UnsubscribeAll();
      b->onClick.Subscribe(this, [onClick = std::move(onClick), def] {
        if (onClick) onClick(def);
      });
    }
    SetSelected(IsCurrent());
  }

  bool Refresh() override {
    if (!node().ActiveInHierarchy()) return false;
    if (!skinDef) {
      SetStates(false, true);
      HideNotif();
      return false;
    }
    const bool unlocked = IsUnlocked();
    if (!unlocked) {
      if (Animator* a = animator.Get()) a->SetBool("Unlocked", false);
      if (Node* mark = lockedMark.Get()) mark->SetActive(true);
      if (Node* mark = currentMark.Get()) mark->SetActive(false);
      HideNotif();
      return false;
    }
    SetStates(IsCurrent(), true);
    HideNotif();
    return true;
  }

  bool IsCurrent() const override { return skinDef && controller && controller->GetCurrent() == skinDef; }
  bool IsUnlocked() const override { return !skinDef || (controller && controller->IsUnlocked(*skinDef)); }
  bool CanPurchase() const override { return skinDef && controller && controller->CanPurchase(*skinDef); }
  int64_t GetPurchaseCost() const override { return skinDef ? skinDef->GetPurchaseCost() : 0; }
  const Sprite* GetThumb() const override { return skinDef ? skinDef->thumbnail : nullptr; }

};
