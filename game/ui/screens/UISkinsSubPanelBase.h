#pragma once
// One tab of the shop, seen from the shop: set up once with the application controller,
// rebuilt on each opening, told when it is shown or hidden. The layout fields are shared by
// every kind; UISkinsSubPanel<D, S, Slot> does the work.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Button.h"
#include "game/ui/widgets/UIIncrementableCounter.h"

class AppController;

class UISkinsSubPanelBase : public Behaviour {
 public:
  Ref<Node> cont;                                    // parent of the slots
  Ref<Button> applyButton, purchaseButton;           // optional
  Ref<Animator> purchaseButtonAnim;                  // bool "on": affordable; optional
  Ref<Toolkit::UIIncrementableCounter> purchaseCost;  // the price on the purchase button
  Ref<Node> lockedIcon;                              // optional
  Ref<Node> notEnoughLabel;                          // shown when the price is not covered; optional
  Ref<Node> equippedLabel;                           // shown when the selected item is the equipped one; optional
  Ref<Animator> buttonAnim;                          // the tab button's, bool "On"; optional
  Ref<Button> tabButton;                             // opens this tab; optional
  Ref<Node> tabSelectedMark;                         // shown while this tab is open; optional
  bool addRandomSlot = false;
  int addEmptySlots = 0;  // [Limit: >= 0]
  std::string tabTitleLocKey;

  Ref<AppController> app;
  Event<> onSelectionChanged;

  virtual void Setup(AppController& controller) = 0;
  // Only while active in the hierarchy; `full` rebuilds the slots.
  virtual void Refresh(bool full) = 0;
  virtual void SelectCurrent() = 0;
  virtual void ReselectLast() = 0;
  virtual void OnShow();
  virtual void OnHide();
  std::string GetTabTitle() const;

 protected:
  void SetTabOn(bool on);

  template <class T>
  static void ReflectBase(Reflector<T>& r) {
    r.template Field<Ref<Node>>("cont", &T::cont)
        .template Field<Ref<Button>>("applyButton", &T::applyButton)
        .template Field<Ref<Button>>("purchaseButton", &T::purchaseButton)
        .template Field<Ref<Animator>>("purchaseButtonAnim", &T::purchaseButtonAnim)
        .template Field<Ref<Toolkit::UIIncrementableCounter>>("purchaseCost", &T::purchaseCost)
        .template Field<Ref<Node>>("lockedIcon", &T::lockedIcon)
        .template Field<Ref<Node>>("notEnoughLabel", &T::notEnoughLabel)
        .template Field<Ref<Node>>("equippedLabel", &T::equippedLabel)
        .template Field<Ref<Animator>>("buttonAnim", &T::buttonAnim)
        .template Field<Ref<Button>>("tabButton", &T::tabButton)
        .template Field<Ref<Node>>("tabSelectedMark", &T::tabSelectedMark)
        .template Field<bool>("addRandomSlot", &T::addRandomSlot)
        .template Field<int>("addEmptySlots", &T::addEmptySlots)
        .template Field<std::string>("tabTitleLocKey", &T::tabTitleLocKey);
  }
};
