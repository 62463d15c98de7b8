/*
 * Turns a level index into the level definition that covers it, and checks a loaded definition for
 * values a run could not work with. The lookup first chooses between the regular and the special
 * list, then walks that list adding up level counts. Validation changes nothing in the definition:
 * it reports through the LoadContext, and its helpers nest scopes so that an error lands on the
 * field, entry and member it concerns.
 */
#include "game/level/CoreDef.h"

#include <algorithm>
#include <limits>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/LoadContext.h"
#include "game/actors/AI.h"

const LevelDef* CoreDef::GetLevel(int64_t index) const {
  // The index counts from 0 and the frequency from 1. With a frequency of 5, index 4 gives n = 5
  // and asks the special list for position 0, index 9 for position 1. The zero test has to come
  // first, as a remainder by 0 is undefined.
  const int64_t n = index + 1;
  const bool special = specialLevelFrequency != 0 && n % specialLevelFrequency == 0;
  const std::vector<LevelDef>& list = special ? specialLevelsHard : levelsHard;
  // The regular list is indexed by the raw level index: special levels still use up
  // their place in the regular ranges.
  const LevelDef* level = GetLevelFromList(list, special ? n / specialLevelFrequency - 1 : index);
  if (!level) {
    Log::Error("No {} level definition for level {}", special ? "special" : "regular", index);
  }
  return level;
}

// With counts 3 and 2, indices 0 to 2 answer the first entry, 3 and above the second. An entry of
// count 0 is passed over unless it comes last. The pointer leads into the list itself, so it holds
// only while that list is left unchanged.
const LevelDef* CoreDef::GetLevelFromList(const std::vector<LevelDef>& list, int64_t index) {
  if (list.empty()) return nullptr;
  const LevelDef* found = nullptr;
  int64_t sum = 0;
  for (const LevelDef& level : list) {
    if (index < sum) break;
    found = &level;
    sum += level.levelCount;
  }
  // Nothing is found only for a negative index, which answers the first entry.
  return found ? found : &list.front();
}

namespace {

std::string Number(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// Records `what` at the member `field` of the current path.
void FieldError(LoadContext& ctx, std::string_view field, const std::string& what) {
  LoadContext::Scope s(ctx, field);
  ctx.Error(what);
}

void CheckPool(const std::vector<DifficultyPoolElem>& pool, std::string_view field, LoadContext& ctx) {
  LoadContext::Scope s(ctx, field);
  // Summed in 64 bits so that the total can go past the 32-bit limit it is compared with. Negative
  // weights are left out, so they cannot hide a total that is too large.
  int64_t total = 0;
  for (std::size_t i = 0; i < pool.size(); ++i) {
    if (pool[i].weight >= 0) {
      total += pool[i].weight;
      continue;
    }
    LoadContext::Scope si(ctx, i);
    FieldError(ctx, "weight", "expected a weight of 0 or more, got " + std::to_string(pool[i].weight));
  }
  // A draw picks a number up to the total plus one, as a 32-bit integer.
  if (total >= std::numeric_limits<int32_t>::max()) {
    ctx.Error("expected weights adding up to less than " + std::to_string(std::numeric_limits<int32_t>::max()) +
              ", got " + std::to_string(total));
  }
}

// The difficulties an enemy can be drawn with must each have a template in "ais".
void CheckEnemyDifficulties(const CoreDef& def, const LevelDef& level, LoadContext& ctx) {
  LoadContext::Scope s(ctx, "aiDiffPool");
  // Missing difficulties already reported: a value shared by several entries gives one error, at
  // the first entry with a positive weight.
  std::set<int32_t> reported;
  for (std::size_t i = 0; i < level.aiDiffPool.size(); ++i) {
    const int32_t diff = level.aiDiffPool[i].element;
    if (level.aiDiffPool[i].weight <= 0 || reported.count(diff)) continue;
    // An empty reference or a template without an AI component matches no difficulty, not even 0.
    const bool found = std::any_of(def.ais.begin(), def.ais.end(), [&](const Ref<Node>& t) {
      const AI* brain = t ? t->GetComponent<AI>() : nullptr;
      return brain && brain->difficulty == diff;
    });
    if (found) continue;
    reported.insert(diff);
    LoadContext::Scope si(ctx, i);
    FieldError(ctx, "element",
               "expected a difficulty that some enemy template of \"ais\" has, none has " + std::to_string(diff));
  }
}

void CheckLevels(const CoreDef& def, const std::vector<LevelDef>& list, const char* field, LoadContext& ctx) {
  LoadContext::Scope s(ctx, field);
  const int fixed = (def.initialSection ? 1 : 0) + (def.finalSection ? 1 : 0);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const LevelDef& level = list[i];
    LoadContext::Scope si(ctx, i);
    if (level.levelCount < 0) {
      FieldError(ctx, "levelCount", "expected a count of 0 or more, got " + std::to_string(level.levelCount));
    }
    if (level.sectionCount <= 0) {
      FieldError(ctx, "sectionCount", "expected at least 1 section, got " + std::to_string(level.sectionCount));
    }
    // The negated range also catches NaN, which fails both comparisons.
    if (!(level.aiFillRatio >= 0.0f && level.aiFillRatio <= 1.0f)) {
      FieldError(ctx, "aiFillRatio", "expected a share from 0 to 1, got " + Number(level.aiFillRatio));
    }
    if (level.aiSpeedRatio < 0.0f) {
      FieldError(ctx, "aiSpeedRatio", "expected a factor of 0 or more, got " + Number(level.aiSpeedRatio));
    }
    CheckPool(level.randomDiffPool, "randomDiffPool", ctx);
    CheckPool(level.randomDiffPoolAlt, "randomDiffPoolAlt", ctx);
    CheckPool(level.aiDiffPool, "aiDiffPool", ctx);
    CheckEnemyDifficulties(def, level, ctx);
    // With a sectionCount of 5 and both fixed sections set, 3 are drawn. An empty catalogue is an
    // error only for a level that draws, so forced sections excuse it.
    const int drawn = level.sectionCount - fixed;
    if (!level.forcedSections.empty() || drawn <= 0 || !def.sections.empty()) continue;
    FieldError(ctx, "sectionCount", "draws " + std::to_string(drawn) + " section(s) but the catalogue \"sections\" is empty");
  }
}

}  // namespace

void CoreDef::Validate(LoadContext& ctx) {
  if (levelsHard.empty()) {
    LoadContext::Scope s(ctx, "levelsHard");
    ctx.Error("expected at least one level definition");
  }
  if (specialLevelFrequency < 0) {
    FieldError(ctx, "specialLevelFrequency",
               "expected 0 (no special levels) or a positive frequency, got " + std::to_string(specialLevelFrequency));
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
  if (maxAIPerSection < 0) {
    FieldError(ctx, "maxAIPerSection", "expected a count of 0 or more, got " + std::to_string(maxAIPerSection));
  }
  // Only empty entries are reported here; an empty catalogue is left to CheckLevels, which knows
  // whether a level draws from it.
  for (std::size_t i = 0; i < sections.size(); ++i) {
    if (sections[i]) continue;
    LoadContext::Scope s(ctx, "sections");
    LoadContext::Scope si(ctx, i);
    ctx.Error("expected the path of a template with a Section, got none");
  }
  CheckLevels(*this, levelsHard, "levelsHard", ctx);
  CheckLevels(*this, specialLevelsHard, "specialLevelsHard", ctx);
}
