#pragma once
// A shop tab over one kind of item: a slot per item (in shop order), the selected one
// previewed by the shop; selecting an owned item equips it at once, a locked one is only
// previewed and shows its price on the purchase button and the lock. Buying pays, unlocks
// and equips; a purchase the currency cannot cover changes nothing. Purchases and equips
// refresh the tab without rebuilding it. Slots are plain (non-pooled) copies of
// `slotPrefab`, destroyed on each rebuild.
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/app/AppController.h"
#include "game/toolkit/PoolsManager.h"
#include "game/ui/screens/UISkinsSubPanelBase.h"

template <class D, class S, class Slot>
class UISkinsSubPanel : public UISkinsSubPanelBase {
 public:
  using Controller = AppController::ItemController<D, S>;

  Ref<Slot> slotPrefab;            // template
  std::vector<Ref<Slot>> slots;    // in list order, the random slot first
  const Slot* CurrentSelection() const { return currentSelection_.Get(); }

  virtual Controller& GetController() = 0;

  void Setup(AppController& controller) override {
    app = &controller;
    InitSlots();
    Ref<UISkinsSubPanel> self(this);
    if (Button* b = purchaseButton.Get()) {
      b->onClick.Subscribe(this, [self] {
        if (UISkinsSubPanel* p = self.Get()) p->OnPurchaseSkin(p->SelectedItem());
      });
    }
    if (Button* b = applyButton.Get()) {
      b->onClick.Subscribe(this, [self] {
        if (UISkinsSubPanel* p = self.Get()) p->OnApplySkin(p->SelectedItem());
      });
    }
    GetController().onPurchased.Subscribe(this, [self](const D*) {
      if (UISkinsSubPanel* p = self.Get()) p->Refresh(false);
    });
    GetController().onChanged.Subscribe(this, [self] {
      if (UISkinsSubPanel* p = self.Get()) p->Refresh(false);
    });
  }

  void Refresh(bool full) override {
    if (!node().ActiveInHierarchy()) return;
    if (full) InitSlots();
    for (const Ref<Slot>& s : slots) {
      Slot* slot = s.Get();
      if (!slot) continue;
      slot->Refresh();
      if (slot->selected) currentSelection_ = slot;
    }
    RefreshSelection();
  }

  void RefreshSelection() {
    const Slot* sel = currentSelection_.Get();
    if (!sel) return;
    const bool unlocked = sel->IsUnlocked();
    const bool current = sel->IsCurrent();
    const bool hasItem = sel->skinDef != nullptr;
    if (Button* b = applyButton.Get()) b->node().SetActive(hasItem && unlocked && !current);
    if (Button* b = purchaseButton.Get()) {
      if (Toolkit::UIIncrementableCounter* cost = purchaseCost.Get()) cost->Init(sel->GetPurchaseCost());
      const bool buyable = hasItem && !unlocked;
      b->node().SetActive(buyable);
      if (Animator* a = purchaseButtonAnim.Get(); a && buyable) a->SetBool("on", sel->CanPurchase());
      // Greyed when the currency is short; the purchase would fail anyway.
      if (buyable) b->interactable = sel->CanPurchase();
    }
    if (Node* label = equippedLabel.Get()) label->SetActive(hasItem && unlocked && current);
    if (Node* label = notEnoughLabel.Get()) label->SetActive(hasItem && !unlocked && !sel->CanPurchase());
    if (Node* icon = lockedIcon.Get()) icon->SetActive(hasItem && !unlocked);
  }

  void SelectCurrent() override {
    const D* current = GetController().GetCurrent();
    for (const Ref<Slot>& s : slots) {
      if (s && s->skinDef && s->skinDef == current) {
        SelectSkin(current);
        return;
      }
    }
  }

  void ReselectLast() override {
    if (const Slot* sel = currentSelection_.Get()) SelectSkin(sel->skinDef);
  }

  void OnShow() override {
    UISkinsSubPanelBase::OnShow();
    RefreshSelection();
  }

  // Selects the slot of `skin` (none: the random slot), tells the shop, and equips the item
  // when it is owned.
  void SelectSkin(const D* skin) {
    for (const Ref<Slot>& s : slots) {
      Slot* slot = s.Get();
      if (!slot) continue;
      const bool match = slot->skinDef == skin;
      slot->SetSelected(match);
      if (match) currentSelection_ = slot;
    }
    RefreshSelection();
    onSelectionChanged.Invoke();
    if (skin && GetController().IsUnlocked(*skin)) GetController().SetCurrentValue(*skin);
  }

  // The selected slot's item; none without a selection or on the random slot.
  const D* SelectedItem() const {
    const Slot* sel = currentSelection_.Get();
    return sel ? sel->skinDef : nullptr;
  }

  void OnSlotClick(const D* def) { SelectSkin(def); }
  void OnPurchaseSkin(const D* def) {
    if (def && GetController().Purchase(*def)) GetController().SetCurrentValue(*def);
  }
  void OnApplySkin(const D* def) {
    if (def && GetController().IsUnlocked(*def)) GetController().SetCurrentValue(*def);
  }
  const std::vector<const D*>& GetSkinList() { return GetController().GetDefList(); }

 protected:
  template <class T>
  static void ReflectPanel(Reflector<T>& r) {
    UISkinsSubPanelBase::ReflectBase(r);
    r.template Field<Ref<Slot>>("slotPrefab", &T::slotPrefab);
  }

 private:
  void InitSlots() {
    Node* parent = cont.Get();
    if (!parent) return;
    for (const auto& child : parent->Children()) {
      if (child->IsDestroyPending()) continue;
      child->SetActive(false);  // out of the grid now, destroyed at the end of the frame
      Destroy(child.get());
    }
    const D* selectedItem = SelectedItem();
    const bool hadSelection = static_cast<bool>(currentSelection_);
    slots.clear();
    currentSelection_ = {};
    if (addRandomSlot) CreateSlot(nullptr);
    for (const D* def : GetSkinList()) {
      Slot* slot = CreateSlot(def);
      if (!slot) continue;
      const bool match = hadSelection && selectedItem == def;
      slot->SetSelected(match);
      if (match) currentSelection_ = slot;
    }
    for (int i = 0; i < addEmptySlots; ++i) AddPlaceholder(*parent);
  }

  Slot* CreateSlot(const D* def) {
    Slot* prefab = slotPrefab.Get();
    if (!prefab || !app) return nullptr;
    Slot* slot = Toolkit::PoolsManager::InstantiatePrefab(*prefab, cont.Get());
    if (!slot) return nullptr;
    slot->node().SetActive(true);
    Ref<UISkinsSubPanel> self(this);
    slot->Setup(GetController(), def, [self](const D* clicked) {
      if (UISkinsSubPanel* p = self.Get()) p->OnSlotClick(clicked);
    });
    slots.emplace_back(slot);
    return slot;
  }

  // An empty rectangle the size of a slot, so that a short last row keeps the grid.
  void AddPlaceholder(Node& parent) {
    Node* n = parent.CreateChild("Empty");
    auto* rect = n->AddComponent<RectTransform>();
    if (const RectTransform* model = slotPrefab ? slotPrefab->node().template GetComponent<RectTransform>() : nullptr) {
      rect->SetSizeDelta(model->SizeDelta());
    }
  }

  Ref<Slot> currentSelection_;
};
