#pragma once
// One kind of unlockable item (weapons, skins, dances, pets): which items are owned, which
// is current, buying them. Everything kind-specific comes through the callbacks given at
// construction; the saved record is reached through the saved-data controller and written
// after every change. D derives from CustomizableDef, S from CustomizableDataBase.
// The item list is designer data and holds at least one item; an empty list answers no
// current item and applies nothing. Main thread.
#include <cassert>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "game/meta/CurrencyCost.h"
#include "game/meta/SavedDataTU.h"

namespace Toolkit {

template <class D, class S, class Record, class RecordController>
class CustomizableController {
 public:
  using GetDefListFn = std::function<const std::vector<const D*>&()>;
  using GetCurrentFn = std::function<std::string(Record&)>;
  using SetCurrentFn = std::function<void(Record&, const std::string&)>;
  using GetSavedDataFn = std::function<std::vector<S>&(Record&)>;
  using ApplyFn = std::function<void(const D*)>;
  using PayFn = std::function<bool(const SavedDataTU&)>;

  // Testing override: answered as current, whatever the saved choice.
  const D* ForcedValue = nullptr;
  Event<> onChanged;
  Event<const D*> onPurchased;  // CustomizationEvent

  CustomizableController(RecordController& saved, GetDefListFn getDefListDelegate, GetCurrentFn getCurrentDelegate,
                         SetCurrentFn setCurrentDelegate, GetSavedDataFn getSavedDataDelegate, ApplyFn applyDelegate,
                         PayFn payDelegate)
      : saved_(saved),
        getDefList_(std::move(getDefListDelegate)),
        getCurrent_(std::move(getCurrentDelegate)),
        setCurrent_(std::move(setCurrentDelegate)),
        getSavedData_(std::move(getSavedDataDelegate)),
        apply_(std::move(applyDelegate)),
        pay_(std::move(payDelegate)) {}

  const std::vector<const D*>& GetDefList() const { return getDefList_(); }

  // The saved choice; a missing or unknown id falls back to the first item, which is then
  // unlocked and saved as current. Null only for an empty list.
  const D* GetCurrent() {
    if (ForcedValue) return ForcedValue;
    const std::string id = getCurrent_(saved_.SavedData());
    if (const D* item = Find(id)) return item;
    SetDefault();
    return Find(getCurrent_(saved_.SavedData()));
  }

  S& GetCurrentData() {
    const D* current = GetCurrent();
    assert(current && "the item list is empty");
    return GetData(*current);
  }

  // The item's record, created (not unlocked) the first time it is asked for. Reading does
  // not write: a locked record says what no record says, and the next change saves it with
  // the rest (a first launch asks for every item and would otherwise write once each).
  // The reference stays valid until the next record of this kind is created.
  S& GetData(const D& item) {
    std::vector<S>& records = getSavedData_(saved_.SavedData());
    for (S& record : records) {
      if (record.id == item.Id()) return record;
    }
    S record{};
    record.id = item.Id();
    records.push_back(std::move(record));
    return records.back();
  }

  // Makes the item current and applies it; does not test whether it is unlocked.
  void SetCurrentValue(const D& item) {
    GetData(item);
    setCurrent_(saved_.SavedData(), item.Id());
    if (apply_) apply_(&item);
    onChanged.Invoke();
    saved_.SaveData();
  }

  bool IsUnlocked(const D& item) {
    if (item.GetPurchaseCost() == 0) return true;
    return GetData(item).unlocked;
  }
  bool IsUnlocked(const std::string& id) {
    const D* item = Find(id);
    return item && IsUnlocked(*item);
  }

  std::vector<const D*> GetUnlockedList() {
    std::vector<const D*> out;
    for (const D* item : GetDefList()) {
      if (item && IsUnlocked(*item)) out.push_back(item);
    }
    return out;
  }

  // Whether the currency covers the price, owned or not.
  bool CanPurchase(const D& item) { return saved_.SavedData().inventory.HasCost(CurrencyCost(item.GetPurchaseCost())); }

  // Pays and unlocks; the payment and the unlock reach the file in the same write. Does
  // not make the item current. Buying an owned item charges again.
  bool Purchase(const D& item) {
    if (!pay_ || !pay_(CurrencyCost(item.GetPurchaseCost()))) return false;
    GetData(item).unlocked = true;
    onPurchased.Invoke(&item);
    saved_.SaveData();
    return true;
  }

  // The first item becomes owned and current.
  void SetDefault() {
    const std::vector<const D*>& list = GetDefList();
    if (list.empty() || !list.front()) return;
    GetData(*list.front()).unlocked = true;
    SetCurrentValue(*list.front());
  }

 private:
  const D* Find(const std::string& id) const {
    for (const D* item : GetDefList()) {
      if (item && item->Id() == id) return item;
    }
    return nullptr;
  }

  RecordController& saved_;
  GetDefListFn getDefList_;
  GetCurrentFn getCurrent_;
  SetCurrentFn setCurrent_;
  GetSavedDataFn getSavedData_;
  ApplyFn apply_;
  PayFn pay_;
};

}  // namespace Toolkit
