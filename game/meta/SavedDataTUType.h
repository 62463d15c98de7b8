/*
 * Binds the generic category-plus-id identity to this game's categories, and supplies ready-made
 * constants for the shared resources. Equality and hashing come from the base and use both parts,
 * so a type built from loaded data finds the same inventory entry as a constant. The name table
 * below ties category names to their enumerators and also serves as the list of known categories
 * when a saved inventory is read.
 */
#pragma once
// The game's resource type, with the shared instances every part of the game uses. Types
// read from designer data match these purely by value.
#include <string>
#include <utility>

#include "engine/data/FieldTraits.h"
#include "engine/data/Reflector.h"
#include "game/meta/SavedDataTUCategory.h"
#include "game/meta/TUTypeStrId.h"

struct SavedDataTUType : Toolkit::TUTypeStrId<SavedDataTUCategory> {
  SavedDataTUType() = default;
  SavedDataTUType(SavedDataTUCategory category, std::string id_) : TUTypeStrId(category, std::move(id_)) {}

  // Designer data writes a type as {"type": "INCREMENTAL_WEAPON_SIZE_LEVEL", "id": ""}.
  static void Reflect(Reflector<SavedDataTUType>& r) {
    // Both members are inherited, so their addresses are pointers to members of the base; naming
    // the value types lets them convert to members of this struct.
    r.Field<SavedDataTUCategory>("type", &SavedDataTUType::type).Field<std::string>("id", &SavedDataTUType::id);
  }

  // Only declared here, because the struct is still incomplete inside its own body; the
  // definitions follow the name table.
  static const SavedDataTUType CURRENCY;
  static const SavedDataTUType BEST_SCORE_DEFAULT;
  // Its category is PLAYER_LEVEL, the one constant here whose name differs from its category's.
  static const SavedDataTUType LEVEL_IDX;
  static const SavedDataTUType INCREMENTAL_WEAPON_SIZE_LEVEL;
  static const SavedDataTUType INCREMENTAL_OFFLINE_EARNING;
  static const SavedDataTUType INCREMENTAL_WEAPON_FEVER_FREQUENCY;
};

template <>
struct EnumTraits<SavedDataTUCategory> {
  // A new category needs a row here and a larger array size, since SavedDataInventory rejects a
  // record whose category has no row.
  static constexpr std::array<std::pair<SavedDataTUCategory, std::string_view>, 7> entries{{
      {SavedDataTUCategory::CURRENCY, "CURRENCY"},
      {SavedDataTUCategory::SKIN, "SKIN"},
      {SavedDataTUCategory::BEST_SCORE_DEFAULT, "BEST_SCORE_DEFAULT"},
      {SavedDataTUCategory::PLAYER_LEVEL, "PLAYER_LEVEL"},
      {SavedDataTUCategory::INCREMENTAL_WEAPON_SIZE_LEVEL, "INCREMENTAL_WEAPON_SIZE_LEVEL"},
      {SavedDataTUCategory::INCREMENTAL_OFFLINE_EARNING, "INCREMENTAL_OFFLINE_EARNING"},
      {SavedDataTUCategory::INCREMENTAL_WEAPON_FEVER_FREQUENCY, "INCREMENTAL_WEAPON_FEVER_FREQUENCY"},
  }};
};

// Being inline, these definitions can sit in a header included by many source files and still
// yield one shared object.
inline const SavedDataTUType SavedDataTUType::CURRENCY{SavedDataTUCategory::CURRENCY, ""};
inline const SavedDataTUType SavedDataTUType::BEST_SCORE_DEFAULT{SavedDataTUCategory::BEST_SCORE_DEFAULT, ""};
inline const SavedDataTUType SavedDataTUType::LEVEL_IDX{SavedDataTUCategory::PLAYER_LEVEL, ""};
inline const SavedDataTUType SavedDataTUType::INCREMENTAL_WEAPON_SIZE_LEVEL{
    SavedDataTUCategory::INCREMENTAL_WEAPON_SIZE_LEVEL, ""};
inline const SavedDataTUType SavedDataTUType::INCREMENTAL_OFFLINE_EARNING{
    SavedDataTUCategory::INCREMENTAL_OFFLINE_EARNING, ""};
inline const SavedDataTUType SavedDataTUType::INCREMENTAL_WEAPON_FEVER_FREQUENCY{
    SavedDataTUCategory::INCREMENTAL_WEAPON_FEVER_FREQUENCY, ""};
