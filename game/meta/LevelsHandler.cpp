/*
 * Finds a stat's handler by linear search and reads its float value, answering 0 for an unknown
 * stat, a missing entry or a non-float one.
 */
#include "game/meta/LevelsHandler.h"

BaseLevelHandler* LevelsHandler::GetLevel(const SavedDataTUType& type) const {
  for (const auto& handler : levelsHandlers) {
    if (handler->type == type) return handler.get();
  }
  return nullptr;
}

float LevelsHandler::GetFloatValue(const SavedDataTUType& type) const {
  const auto* entry = dynamic_cast<const UpgradableFloat*>(GetLevel(type) ? GetLevel(type)->BaseDef() : nullptr);
  return entry ? entry->value : 0.0f;
}
