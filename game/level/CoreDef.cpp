#include "game/level/CoreDef.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/data/LoadContext.h"

const LevelDef* CoreDef::GetLevel(int64_t index) const {
  const int64_t n = index + 1;
  const bool special = specialLevelFrequency != 0 && n % specialLevelFrequency == 0;
  const std::vector<LevelDef>& list = special ? specialLevelsHard : levelsHard;
  // The regular list is indexed by the raw level index: special levels still use up
  // their place in the regular ranges.
  const LevelDef* level = GetLevelFromList(list, special ? n / specialLevelFrequency - 1 : index);
  if (!level) {
    Log::Error(std::string("No ") + (special ? "special" : "regular") + " level definition for level " +
               std::to_string(index));
  }
  return level;
}

const LevelDef* CoreDef::GetLevelFromList(const std::vector<LevelDef>& list, int64_t index) {
  if (list.empty()) return nullptr;
  const LevelDef* found = nullptr;
  int64_t sum = 0;
  for (const LevelDef& level : list) {
    if (index < sum) break;
    found = &level;
    sum += level.levelCount;
  }
  return found ? found : &list.front();
}

namespace {

void CheckLevels(const CoreDef& def, const std::vector<LevelDef>& list, const char* field, LoadContext& ctx) {
  LoadContext::Scope s(ctx, field);
  const int fixed = (def.initialSection ? 1 : 0) + (def.finalSection ? 1 : 0);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const LevelDef& level = list[i];
    const int drawn = level.sectionCount - fixed;
    if (!level.forcedSections.empty() || drawn <= 0 || !def.sections.empty()) continue;
    LoadContext::Scope si(ctx, i);
    LoadContext::Scope sc(ctx, "sectionCount");
    ctx.Error("draws " + std::to_string(drawn) + " section(s) but the catalogue \"sections\" is empty");
  }
}

}  // namespace

void CoreDef::Validate(LoadContext& ctx) {
  if (levelsHard.empty()) {
    LoadContext::Scope s(ctx, "levelsHard");
    ctx.Error("expected at least one level definition");
  }
  if (specialLevelFrequency != 0 && specialLevelsHard.empty()) {
    LoadContext::Scope s(ctx, "specialLevelsHard");
    ctx.Error("expected at least one level definition, as specialLevelFrequency is " +
              std::to_string(specialLevelFrequency));
  }
  for (auto [piece, field] : {std::pair{&startPrefab, "startPrefab"}, std::pair{&transitionPrefab, "transitionPrefab"},
                              std::pair{&finishPrefab, "finishPrefab"}}) {
    if (*piece) continue;
    LoadContext::Scope s(ctx, field);
    ctx.Error("expected the path of a template with a SectionTransition, got none");
  }
  CheckLevels(*this, levelsHard, "levelsHard", ctx);
  CheckLevels(*this, specialLevelsHard, "specialLevelsHard", ctx);
}
