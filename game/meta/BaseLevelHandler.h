#pragma once
// The owned level of one upgradable stat: the inventory count of its type, and the table
// entry in force at that level. Shown to players as levelIdx + 1.
#include <cstdint>

#include "game/meta/SavedDataInventory.h"
#include "game/meta/SavedDataTUType.h"
#include "game/meta/UpgradableStats.h"

class BaseLevelHandler {
 public:
  SavedDataTUType type;
  int32_t levelIdx = 0;  // 0: never upgraded

  explicit BaseLevelHandler(SavedDataTUType type_) : type(std::move(type_)) {}
  virtual ~BaseLevelHandler() = default;

  // The current entry, or null when the stat has no table.
  virtual const UpgradableBase* BaseDef() const = 0;
  virtual void Refresh(const UpgradableStats::Tables& allStats, const SavedDataInventory& inventory) = 0;
};
