/*
 * Chooses the section templates of a run, in play order, without creating any nodes. A forced list
 * from the caller comes before the level's own forced sections, and those before drawing by
 * difficulty. Draws share a working copy of the catalogue that shrinks with each pick, which puts
 * off repeats within a run. The initial and final sections frame the result in all three cases.
 */
#include "game/level/LevelGenerator.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/toolkit/RandomExtensions.h"
#include "game/toolkit/RandomPool.h"

namespace {

int32_t DifficultyOf(const Ref<Section>& section) {
  const Section* s = section.Get();
  return s ? s->difficulty : 0;
}

}  // namespace

void LevelGenerator::GenerateLevel(const CoreDef& def, int64_t levelIdx, Random& random, const SectionList& forceLevel,
                                   SectionList& sections) {
  // Cleared first, so `forceLevel` must not be the same list as `sections`.
  sections.clear();
  if (def.initialSection) sections.push_back(def.initialSection);
  const SectionList drawn = forceLevel.empty() ? GetLevelSectionList(def, levelIdx, random) : forceLevel;
  sections.insert(sections.end(), drawn.begin(), drawn.end());
  if (def.finalSection) sections.push_back(def.finalSection);
}

LevelGenerator::SectionList LevelGenerator::GetLevelSectionList(const CoreDef& def, int64_t levelIdx, Random& random) {
  SectionList list;
  const LevelDef* level = def.GetLevel(levelIdx);
  if (!level) return list;
  if (!level->forcedSections.empty()) return level->forcedSections;
  SectionList pool = def.sections;
  // Positions count within the whole run. With a sectionCount of 5 and both fixed sections set, 1,
  // 2 and 3 are drawn, and odd ones may use the alternate pool.
  const int32_t first = def.initialSection ? 1 : 0;
  const int32_t last = level->sectionCount - (def.finalSection ? 1 : 0);
  for (int32_t index = first; index < last; ++index) {
    if (Ref<Section> s = DrawSection(*level, def, index, levelIdx, pool, random)) list.push_back(s);
  }
  return list;
}

Ref<Section> LevelGenerator::DrawSection(const LevelDef& level, const CoreDef& coreDef, int32_t index, int64_t levelIdx,
                                         SectionList& currentSectionsPool, Random& random) {
  // An empty main pool keeps odd positions on it too (and so on difficulty 0).
  const bool alt = index % 2 == 1 && !level.randomDiffPool.empty();
  const int32_t diff =
      Toolkit::RandomPoolUtils::DrawElementFromPool(random, alt ? level.randomDiffPoolAlt : level.randomDiffPool);

  SectionList candidates;
  std::copy_if(currentSectionsPool.begin(), currentSectionsPool.end(), std::back_inserter(candidates),
               [diff](const Ref<Section>& s) { return DifficultyOf(s) == diff; });
  // Only the used-up difficulty is refilled. If A and B are its sole sections, they are drawn once
  // each before either can return on the third draw.
  if (candidates.empty()) {
    Log::Info("No more section with diff {}", diff);
    std::copy_if(coreDef.sections.begin(), coreDef.sections.end(), std::back_inserter(candidates),
                 [diff](const Ref<Section>& s) { return DifficultyOf(s) == diff; });
    if (!candidates.empty()) {
      currentSectionsPool.insert(currentSectionsPool.end(), candidates.begin(), candidates.end());
    } else {
      Log::Warning("No section with difficulty {} found, referenced in level {}. Will use random other difficulty", diff,
                   levelIdx);
      candidates = coreDef.sections;
    }
  }
  if (candidates.empty()) {
    Log::Error("No section to draw for level {}: the section catalogue is empty", levelIdx);
    return nullptr;
  }
  Ref<Section> section = Toolkit::RandomExtensions::ListElem(random, candidates);
  // After the fallback to the whole catalogue, the pick may already be gone from the pool, hence
  // the test. One matching entry is erased, so a section listed twice can be drawn twice before a
  // refill.
  if (auto it = std::find(currentSectionsPool.begin(), currentSectionsPool.end(), section);
      it != currentSectionsPool.end()) {
    currentSectionsPool.erase(it);
  }
  return section;
}
