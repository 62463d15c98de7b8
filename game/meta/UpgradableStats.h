#pragma once
// Lookups over the game definition's stat tables, in their fixed order. A type matches
// the first table whose Type equals it by value; a type without a table has no entry and
// costs nothing.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "game/meta/CurrencyCost.h"
#include "game/meta/SavedDataTU.h"
#include "game/meta/SavedDataTUType.h"
#include "game/meta/UpgradableLevels.h"

struct UpgradableStats {
  using Tables = std::vector<const UpgradableLevelsBase*>;
  // What the lookups read: a Tables, or the definition's tables in place (no list built).
  using TablesView = std::span<const UpgradableLevelsBase* const>;

  static const UpgradableLevelsBase* GetLevelsDef(TablesView allStats, const SavedDataTUType& type) {
    for (const UpgradableLevelsBase* table : allStats) {
      if (table && table->Type == type) return table;
    }
    return nullptr;
  }
  static std::unique_ptr<UpgradableBase> GetLevel(TablesView allStats, const SavedDataTUType& type, int64_t level) {
    const UpgradableLevelsBase* table = GetLevelsDef(allStats, type);
    return table ? table->GetEntry(level) : nullptr;
  }
  static SavedDataTU GetLevelCost(TablesView allStats, const SavedDataTUType& type, int64_t level) {
    const UpgradableLevelsBase* table = GetLevelsDef(allStats, type);
    return CurrencyCost(table ? table->GetCost(level) : 0);
  }
};
