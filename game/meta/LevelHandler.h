/*
 * Mirrors one stat of the inventory: Refresh takes the owned count as the level index, looks up
 * that level's entry and keeps a copy, which BaseDef exposes through the base type.
 */
#pragma once
// The owned level of a stat whose table holds entries of type T.
#include <cstdint>
#include <memory>
#include <optional>

#include "game/meta/BaseLevelHandler.h"

template <class T>
class LevelHandler : public BaseLevelHandler {
 public:
  std::optional<T> levelDef;

  explicit LevelHandler(SavedDataTUType type_) : BaseLevelHandler(std::move(type_)) {}

  const UpgradableBase* BaseDef() const override { return levelDef ? &*levelDef : nullptr; }

  void Refresh(const UpgradableStats::Tables& allStats, const SavedDataInventory& inventory) override {
    levelIdx = static_cast<int32_t>(inventory.GetCount(type));
    std::unique_ptr<UpgradableBase> entry = UpgradableStats::GetLevel(allStats, type, levelIdx);
    // A missing entry, or one of another type, empties levelDef, so BaseDef answers null instead
    // of the previous level.
    if (auto* typed = dynamic_cast<T*>(entry.get())) {
      levelDef = *typed;
    } else {
      levelDef.reset();
    }
  }
};
