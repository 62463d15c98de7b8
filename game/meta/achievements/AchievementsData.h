#pragma once
// Saved progress of the achievements, by id, in the order they were first advanced.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Reflector.h"

namespace Toolkit {

struct AchievementState {
  std::string id;
  int32_t progress = 0;

  static void Reflect(Reflector<AchievementState>& r) {
    r.Field("id", &AchievementState::id).Field("progress", &AchievementState::progress);
  }
};

struct AchievementsData {
  std::vector<AchievementState> states;

  // The first state with this id, or null. The pointer lasts until the next Add.
  AchievementState* Find(std::string_view id);
  // Appends a fresh state (progress 0) for the id and answers it.
  AchievementState& Add(std::string_view id);

  static void Reflect(Reflector<AchievementsData>& r) { r.Field("states", &AchievementsData::states); }
};

}  // namespace Toolkit
