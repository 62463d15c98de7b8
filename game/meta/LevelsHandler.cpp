#include "game/meta/LevelsHandler.h"

void LevelsHandler::RefreshAll(const CoreDef* def, const SavedDataInventory& /*inventory*/) {
  def_ = def;
  ++refreshes_;
}
