#pragma once
// The inventory inside the saved record: currency, player level, best score, stat levels.
#include "game/meta/Inventory.h"
#include "game/meta/SavedDataTUType.h"

class SavedDataInventory : public Toolkit::Inventory<SavedDataTUType> {};
