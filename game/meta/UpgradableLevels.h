#pragma once
// One stat table (designer data inside the game definition): per level index the entry in
// force and the price of the next level. Past the end of either list the last entry is
// extended by the table's post-level step. Lists hold at least one entry.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/meta/SavedDataTUType.h"
#include "game/meta/UpgradableFloat.h"

struct UpgradableLevelsBase {
  SavedDataTUType Type;        // the inventory count of this type is the owned level index
  std::vector<int32_t> costs;  // costs[i]: price of the next level while at index i
  int32_t postCostInc = 0;     // price increase per level past the end of costs
  int32_t maxLevel = -1;       // > 0: highest reachable level index; <= 0: no limit

  virtual ~UpgradableLevelsBase() = default;

  int64_t GetPostLevelCost(int64_t lastPrice, int64_t delta) const { return lastPrice + delta * postCostInc; }
  // The price of the next level while at `level` (>= 0); 0 for an empty list.
  int64_t GetCost(int64_t level) const {
    if (costs.empty()) return 0;
    const auto n = static_cast<int64_t>(costs.size());
    if (level < n) return costs[static_cast<std::size_t>(level < 0 ? 0 : level)];
    return GetPostLevelCost(costs.back(), level - n + 1);
  }
  // The entry in force at `level`; null for an empty list.
  virtual std::unique_ptr<UpgradableBase> GetEntry(int64_t level) const = 0;
};

template <class T>
struct UpgradableLevels : UpgradableLevelsBase {
  std::vector<T> levels;  // levels[i]: the entry at level index i

  // The entry for a level `delta` past the end of `levels`; by default the last one.
  virtual T GetPostLevel(const T& last, int64_t /*delta*/) const { return last; }

  std::unique_ptr<UpgradableBase> GetEntry(int64_t level) const override {
    if (levels.empty()) return nullptr;
    const auto n = static_cast<int64_t>(levels.size());
    if (level < n) return std::make_unique<T>(levels[static_cast<std::size_t>(level < 0 ? 0 : level)]);
    return std::make_unique<T>(GetPostLevel(levels.back(), level - n + 1));
  }
};
