#pragma once
// The current level of every upgradable stat, refreshed from the saved inventory.
// The stat tables themselves come with the upgradable stats; until then there is none
// to hold and a refresh leaves the handler empty.
class CoreDef;
class SavedDataInventory;

class LevelsHandler {
 public:
  LevelsHandler() = default;
  explicit LevelsHandler(const CoreDef* def) : def_(def) {}

  void RefreshAll(const CoreDef* def, const SavedDataInventory& inventory);
  const CoreDef* Def() const { return def_; }
  int RefreshCount() const { return refreshes_; }

 private:
  const CoreDef* def_ = nullptr;
  int refreshes_ = 0;
};
