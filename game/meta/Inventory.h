#pragma once
// The player's holdings: a signed 64-bit count per resource type. An absent type counts
// as 0; counts may go negative, nothing here tests a sign, and sums stop at the limits of
// 64 bits rather than wrap. The inventory raises no events and does not save itself: its
// owner announces changes and asks for the write.
#include <cstdint>

#include "game/meta/SaturatingMath.h"
#include "game/meta/SerializableDictionary.h"
#include "game/meta/TUTypeStrId.h"
#include "game/meta/TransactionUnit.h"
#include "game/meta/TransactionUnitList.h"

namespace Toolkit {

template <class TType>
class Inventory : public SerializableDictionary<TType, int64_t, TUTypeHash> {
 public:
  using Unit = TransactionUnit<TType>;

  // Never inserts.
  int64_t GetCount(const TType& type) const {
    const int64_t* c = this->Find(type);
    return c ? *c : 0;
  }

  void AddReward(const TType& type, int64_t count) {
    if (int64_t* c = this->Find(type)) {
      *c = SaturatingAdd(*c, count);
    } else {
      this->Set(type, count);
    }
  }
  template <class TUnit>
  void AddReward(const TUnit& unit) {
    AddReward(unit.type, unit.count);
  }
  template <class TUnit>
  void AddRewards(const TransactionUnitList<TUnit>& list) {
    for (const auto& unit : list.content) AddReward(unit);
  }

  void SetCount(const TType& type, int64_t count) { this->Set(type, count); }

  // A zero amount is always held, even of an absent type.
  template <class TUnit>
  bool HasCost(const TUnit& unit) const {
    if (unit.count == 0) return true;
    const int64_t* c = this->Find(unit.type);
    return c && *c >= unit.count;
  }

  // Pays when held; a refused payment and a zero amount change nothing.
  template <class TUnit>
  bool PayCost(const TUnit& unit) {
    if (unit.count == 0) return true;
    if (!HasCost(unit)) return false;
    int64_t* c = this->Find(unit.type);
    *c = SaturatingSub(*c, static_cast<int64_t>(unit.count));
    return true;
  }
};

}  // namespace Toolkit
