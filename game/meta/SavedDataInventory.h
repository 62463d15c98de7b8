#pragma once
// The inventory inside the saved record: currency, player level, best score, stat levels.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/meta/Inventory.h"
#include "game/meta/SavedDataTUType.h"

class SavedDataInventory : public Toolkit::Inventory<SavedDataTUType> {
 public:
  // Types a record may gain in play (the first coin, a first upgrade level): the shared
  // types, with room to spare, so that gaining one allocates nothing.
  static constexpr std::size_t ROOM_FOR_NEW_TYPES = 8;

  SavedDataInventory() { Reserve(ROOM_FOR_NEW_TYPES); }

  // A category this game does not know is a damaged file, not a count to keep or drop.
  bool OnAfterDeserialize(std::string& error) {
    const auto& known = EnumTraits<SavedDataTUCategory>::entries;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const SavedDataTUCategory category = keys[i].type;
      if (std::any_of(known.begin(), known.end(), [&](const auto& entry) { return entry.first == category; })) continue;
      error = "keys[" + std::to_string(i) + "].type: " +
              std::to_string(static_cast<int32_t>(category)) + " is not a category of resource";
      Clear();
      return false;
    }
    if (!Toolkit::Inventory<SavedDataTUType>::OnAfterDeserialize(error)) return false;
    Reserve(Count() + ROOM_FOR_NEW_TYPES);
    return true;
  }
};
