/*
 * Searches and appends saved achievement states; Add does not look for an existing id, so callers
 * try Find first.
 */
#include "game/meta/achievements/AchievementsData.h"

namespace Toolkit {

AchievementState* AchievementsData::Find(std::string_view id) {
  for (AchievementState& s : states) {
    if (s.id == id) return &s;
  }
  return nullptr;
}

AchievementState& AchievementsData::Add(std::string_view id) {
  states.push_back({std::string(id), 0});
  return states.back();
}

}  // namespace Toolkit
