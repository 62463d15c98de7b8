#pragma once
// The current level of every upgradable stat, one handler per table of the game
// definition, in the definition's order. Refreshed from the saved inventory at start,
// after every upgrade and after a reset.
//
// Def is the game definition: anything with AllStats() answering the stat tables.
#include <memory>
#include <vector>

#include "game/meta/LevelHandler.h"
#include "game/meta/SavedDataInventory.h"
#include "game/meta/UpgradableFloat.h"
#include "game/meta/UpgradableLevels.h"
#include "game/meta/UpgradableStats.h"

class LevelsHandler {
 public:
  std::vector<std::unique_ptr<BaseLevelHandler>> levelsHandlers;

  LevelsHandler() = default;
  template <class Def>
  explicit LevelsHandler(const Def* def) {
    if (!def) return;
    for (const UpgradableLevelsBase* table : def->AllStats()) {
      levelsHandlers.push_back(std::make_unique<LevelHandler<UpgradableFloat>>(table->Type));
    }
  }

  template <class Def>
  void RefreshAll(const Def* def, const SavedDataInventory& inventory) {
    const UpgradableStats::Tables tables = def ? def->AllStats() : UpgradableStats::Tables{};
    for (const auto& handler : levelsHandlers) handler->Refresh(tables, inventory);
    ++refreshes_;
  }

  // The first handler of that type, or null.
  BaseLevelHandler* GetLevel(const SavedDataTUType& type) const;
  // The handler of the table's type when it holds the table's entry type, or null.
  template <class T>
  LevelHandler<T>* GetTypedLevel(const UpgradableLevels<T>& table) const {
    return dynamic_cast<LevelHandler<T>*>(GetLevel(table.Type));
  }
  // The current value of a float stat; 0 when the stat has no entry.
  float GetFloatValue(const SavedDataTUType& type) const;

  int RefreshCount() const { return refreshes_; }

 private:
  int refreshes_ = 0;
};
